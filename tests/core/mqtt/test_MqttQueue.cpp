// The queue of messages waiting for the broker: per-recorder row bound, byte bound,
// order, and its use from several threads.
#include "mqtt/uMqttQueue.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

// The key names the recorder whose rows the per-recorder bound counts. Meta messages carry an
// empty key, and the test below shows that the bound never drops them.
TMqttMessage Row(const std::string& aKey, int aN) {
    return {aKey + "/data", QByteArray::number(aN), false, aKey};
}

TMqttMessage Meta(const std::string& aKey) {
    return {aKey + "/meta", QByteArray("{}"), true, std::string()};
}

// Each message is drained as the first level of its topic, a colon and its payload, for example
// "a:3".
std::vector<std::string> Drain(TMqttQueue& aQ) {
    std::vector<std::string> out;
    TMqttMessage m;
    while (aQ.Pop(m))
        out.push_back(m.Topic.substr(0, m.Topic.find('/')) + ":" + m.Payload.toStdString());
    return out;
}

// The bound of three rows applies to each recorder separately. Recorder a's rows 0 to 2 are
// dropped, b's two rows are kept, and so is a's meta.
TEST(MqttQueue, FullQueueDropsTheOldestRowsOfThatRecorderOnly) {
    TMqttQueue q(3);
    q.Push(Meta("a"));
    for (int i = 0; i < 6; ++i)
        q.Push(Row("a", i));
    q.Push(Row("b", 100));
    q.Push(Row("b", 101));
    EXPECT_EQ(q.Dropped(), 3u);
    EXPECT_EQ(Drain(q), (std::vector<std::string>{"a:{}", "a:3", "a:4", "a:5", "b:100", "b:101"}));
    EXPECT_EQ(q.Size(), 0u);
    EXPECT_EQ(q.Bytes(), 0u);
}

TEST(MqttQueue, GivenBackMessagesGoFirstAndCountAgainstTheBound) {
    TMqttQueue q(4);
    for (int i = 0; i < 4; ++i)
        q.Push(Row("a", i));
    std::vector<TMqttMessage> taken(2);
    ASSERT_TRUE(q.Pop(taken[0]));
    ASSERT_TRUE(q.Pop(taken[1]));
    q.Push(Row("a", 4));
    q.Push(Row("a", 5));
    // 0 and 1 were sent but not acknowledged: they are older than everything queued,
    // and the bound of four rows leaves room for 2..5 only.
    q.PushFront(std::move(taken));
    EXPECT_EQ(q.Dropped(), 2u);
    EXPECT_EQ(Drain(q), (std::vector<std::string>{"a:2", "a:3", "a:4", "a:5"}));
}

TEST(MqttQueue, ByteBoundDropsOldestRowsButKeepsMeta) {
    // The size counted for one row: the message struct, the six characters of "a/data" and 1000
    // payload bytes. The bound allows five such rows.
    const size_t one = sizeof(TMqttMessage) + 6 + 1000;
    TMqttQueue q(1000, 5 * one);
    q.Push(Meta("a"));
    for (int i = 0; i < 10; ++i)
        q.Push({"a/data", QByteArray(1000, char('0' + i)), false, "a"});
    EXPECT_LE(q.Bytes(), 5 * one);
    EXPECT_GE(q.Dropped(), 6u);
    TMqttMessage m;
    ASSERT_TRUE(q.Pop(m));
    EXPECT_EQ(m.Topic, "a/meta");
    ASSERT_TRUE(q.Pop(m));
    const char first = m.Payload[0];
    // Each payload byte is the character '0' plus the row number, so later rows must never come
    // before the first one left.
    while (q.Pop(m))
        EXPECT_GT(m.Payload[0], first - 1);
    EXPECT_EQ(q.Bytes(), 0u);
}

// Three producers each push 20000 rows. The consumer checks each recorder's own order and waits 10
// at a time when the queue is empty. A bound of 1<<20 rows is far above 20000, so nothing may be
// dropped.
TEST(MqttQueue, ProducersAndOneConsumer) {
    TMqttQueue q(1 << 20);
    constexpr int kPerThread = 20000;
    std::vector<std::thread> producers;
    for (int t = 0; t < 3; ++t)
        producers.emplace_back([&q, t] {
            for (int i = 0; i < kPerThread; ++i)
                q.Push(Row(std::string(1, char('a' + t)), i));
        });
    std::vector<int> next(3, 0);
    int got = 0;
    while (got < 3 * kPerThread) {
        TMqttMessage m;
        if (!q.Pop(m)) {
            q.WaitFor(10);
            continue;
        }
        const int t = m.Key[0] - 'a';
        ASSERT_EQ(m.Payload.toInt(), next[size_t(t)]) << "order of recorder " << m.Key;
        ++next[size_t(t)];
        ++got;
    }
    for (auto& p : producers)
        p.join();
    EXPECT_EQ(q.Dropped(), 0u);
}

} // namespace
