#include "uMenuKeys.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>

namespace {

// The property holding a stand-in's source, the one keeping an own item's caption as
// it was before a letter was changed, and the caption last shown.
constexpr const char* kSourceProp = "zybProxySource";
constexpr const char* kCaptionProp = "zybOwnCaption";
constexpr const char* kShownProp = "zybShownCaption";

const QRegularExpression& BracketKey() {
    // Matches "(&X)" holding exactly one character, as in "层叠(&C)".
    static const QRegularExpression re(QStringLiteral("\\(&([^)])\\)"));
    return re;
}

// Only non-ASCII letters make a caption non-Latin; digits and punctuation do not count, and an
// empty caption is Latin.
bool IsLatin(const QString& aText) {
    for (const QChar c : aText)
        if (c.isLetter() && c.unicode() >= 0x80)
            return false;
    return true;
}

// triggered is not mirrored here; AddProxyAction forwards it separately.
void SyncProxy(QAction* aProxy, const QAction* aSource) {
    aProxy->setIcon(aSource->icon());
    aProxy->setCheckable(aSource->isCheckable());
    aProxy->setChecked(aSource->isChecked());
    aProxy->setEnabled(aSource->isEnabled());
    aProxy->setVisible(aSource->isVisible());
    aProxy->setStatusTip(aSource->statusTip());
    aProxy->setText(aSource->text());
}

// Suppose an own "&Copy" was shown as "C&opy". Its text still equals the shown caption, so the
// base stays "&Copy" and its letter is tried again. If a language switch has set "&Kopieren", the
// text differs and that becomes the base.
QString BaseCaption(QAction* aAction) {
    if (auto* source = aAction->property(kSourceProp).value<QAction*>())
        return source->text();
    // A caption set since the last adjustment (a language switch) is the new own one.
    if (!aAction->property(kCaptionProp).isValid() ||
        aAction->text() != aAction->property(kShownProp).toString())
        aAction->setProperty(kCaptionProp, aAction->text());
    return aAction->property(kCaptionProp).toString();
}

// A Latin caption offers its own letters and digits first, upper-cased in caption order: "&Copy"
// with C taken gives O. Otherwise the first free letter from A to Z is used. Null when all 26 are
// taken.
QChar FreeLetter(const QString& aCaption, const QSet<QChar>& aUsed) {
    const QString plain = QString(aCaption).remove(QLatin1Char('&'));
    if (IsLatin(aCaption))
        for (const QChar c : plain)
            if (c.isLetterOrNumber() && !aUsed.contains(c.toUpper()))
                return c.toUpper();
    for (char c = 'A'; c <= 'Z'; ++c)
        if (!aUsed.contains(QLatin1Char(c)))
            return QLatin1Char(c);
    return QChar();
}

void MakeUnique(QMenu* aMenu) {
    QSet<QChar> used;
    for (QAction* a : aMenu->actions()) {
        // Separators and hidden items neither take nor block a letter.
        if (a->isSeparator() || !a->isVisible())
            continue;
        const QString base = BaseCaption(a);
        QString caption = base;
        QChar key = MnemonicOf(base);
        // An item without a letter keeps none. When FreeLetter finds nothing, the clashing letter
        // stays.
        if (!key.isNull() && used.contains(key)) {
            key = FreeLetter(base, used);
            if (!key.isNull())
                caption = WithMnemonic(base, key);
        }
        if (!key.isNull())
            used.insert(key);
        // setText only on a real change, which avoids needless changed signals.
        if (a->text() != caption)
            a->setText(caption);
        a->setProperty(kShownProp, caption);
    }
}

} // namespace

// A doubled "&&" is a literal ampersand and is skipped, and a lone "&" at the end gives no letter:
// "Save && E&xit" gives X.
QChar MnemonicOf(const QString& aCaption) {
    for (qsizetype i = 0; i + 1 < aCaption.size(); ++i) {
        if (aCaption[i] != QLatin1Char('&'))
            continue;
        if (aCaption[i + 1] == QLatin1Char('&')) {
            ++i; // a literal ampersand
            continue;
        }
        return aCaption[i + 1].toUpper();
    }
    return QChar();
}

QString WithMnemonic(const QString& aCaption, QChar aKey) {
    // The bracket form is handled first: "层叠(&C)" with L gives "层叠(&L)".
    const QRegularExpressionMatch m = BracketKey().match(aCaption);
    if (m.hasMatch())
        return QString(aCaption).replace(m.capturedStart(1), 1, aKey.toUpper());
    QString plain = aCaption;
    // \x01 shields literal ampersands while the single ones are removed, then is turned back into
    // "&&".
    plain.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    plain.remove(QLatin1Char('&'));
    // The first case-insensitive match gets the mark and keeps its own case: "&Copy" with O gives
    // "C&opy".
    if (IsLatin(plain)) {
        for (qsizetype i = 0; i < plain.size(); ++i)
            if (plain[i].toUpper() == aKey.toUpper()) {
                plain.insert(i, QLatin1Char('&'));
                return plain.replace(QLatin1Char('\x01'), QStringLiteral("&&"));
            }
    }
    // Before a trailing "..." as the Chinese captions have it: "文件信息(&F)...".
    qsizetype at = plain.size();
    while (at > 0 && plain[at - 1] == QLatin1Char('.'))
        --at;
    plain.insert(at, QStringLiteral("(&") + aKey.toUpper() + QLatin1Char(')'));
    return plain.replace(QLatin1Char('\x01'), QStringLiteral("&&"));
}

QAction* AddProxyAction(QMenu* aMenu, QAction* aSource) {
    auto* proxy = new QAction(aMenu);
    // BaseCaption reads this property to take the caption from the source.
    proxy->setProperty(kSourceProp, QVariant::fromValue(aSource));
    SyncProxy(proxy, aSource);
    const QPointer<QAction> source(aSource);
    // The proxy is the connection's context, so the connection ends with the proxy. The QPointer
    // covers a source deleted first.
    QObject::connect(aSource, &QAction::changed, proxy, [proxy, source] {
        if (source)
            SyncProxy(proxy, source);
    });
    // The check state is also followed directly, since toggled may come without changed.
    QObject::connect(aSource, &QAction::toggled, proxy, &QAction::setChecked);
    QObject::connect(proxy, &QAction::triggered, aSource, [source] {
        if (source)
            source->trigger();
    });
    aMenu->addAction(proxy);
    return proxy;
}

void KeepMnemonicsUnique(QMenu* aMenu) {
    // The letters are recomputed on every show, and once right away so that they hold before the
    // first show.
    QObject::connect(aMenu, &QMenu::aboutToShow, aMenu, [aMenu] { MakeUnique(aMenu); });
    MakeUnique(aMenu);
}
