#include "uFuzzTargets.h"

#include "devices/uDevTree.h"
#include "devices/uDevTreeXml.h"

#include <exception>

namespace {

bool SameItem(const TXmlItem& a, const TXmlItem& b) {
    if (a.Name != b.Name || a.Attrs != b.Attrs || a.Items.size() != b.Items.size())
        return false;
    for (size_t i = 0; i < a.Items.size(); ++i)
        if (!SameItem(a.Items[i], b.Items[i]))
            return false;
    return true;
}

} // namespace

void FuzzDevTree(const uint8_t* aData, size_t aSize) {
    fuzzutil::Setup();
    const QByteArray text(reinterpret_cast<const char*>(aData), qsizetype(aSize));

    // The document layer: what is written reads back as the same elements.
    try {
        const TXmlItem doc = ReadXmlDoc(text);
        const QByteArray written = WriteXmlDoc(doc);
        TXmlItem back;
        try {
            back = ReadXmlDoc(written);
        } catch (const std::exception& e) {
            FuzzCheck(false, std::string("the written document does not read: ") + e.what());
        }
        FuzzCheck(SameItem(doc, back), "the written document reads back different");
    } catch (const std::exception&) {
    }

    // The tree: loaded as the program loads its file, saved, loaded again and saved again
    // gives the same text.
    TRecTree tree;
    try {
        tree.LoadFromBytes(text);
    } catch (const std::exception&) {
        return;
    }
    const QByteArray once = tree.SaveToBytes();
    TRecTree back;
    try {
        back.LoadFromBytes(once);
    } catch (const std::exception& e) {
        FuzzCheck(false, std::string("the saved tree does not load: ") + e.what());
    }
    FuzzCheck(back.SaveToBytes() == once, "the saved tree loads back different");
    FuzzCheck(back.Count() == tree.Count(), "the saved tree has other ports");
}
