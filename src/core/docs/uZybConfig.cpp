/*
 * Keeps the trend view's display settings in the application's settings file. Each TCfgRuler and
 * TCfgLine reads and writes its own section through AppIni, and TZybCfg holds four rulers and
 * eight lines, loading them when it is built and saving them when it is destroyed. The palette
 * helpers read and write twelve colour keys in the ViewSet section, and each missing key falls
 * back to its built-in entry. The one TZybCfg lives behind GZybCfg: CreateZybCfg must run before
 * ZybCfg(), which throws otherwise, and FreeZybCfg saves everything through the destructor.
 */
#include "uZybConfig.h"

#include "units/uAppUtils.h"
#include "units/uExcept.h"

namespace {

// The default colours, one per palette entry; DefaultPaletteColor wraps any index onto this table,
// and ReadPalette starts from it.
constexpr std::array<TCfgColor, kCfgPaletteSize> kDefaultPalette = {
    0x0000FF, 0x00FF00, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0xFF0000,
    0x0080FF, 0xFF0080, 0x800080, 0x008000, 0xF0CAA6, 0x808000,
};

// Null before CreateZybCfg and after FreeZybCfg; ZybCfg() and HasZybCfg() test it.
std::unique_ptr<TZybCfg> GZybCfg;

// Colours go through the integer keys of the settings file: the full 32 bits survive
// the round trip through a signed integer.
TCfgColor ReadColor(const QString& aSect, const QString& aKey, TCfgColor aDef) {
    return TCfgColor(AppIni().ReadInteger(aSect, aKey, int(aDef)));
}

void WriteColor(const QString& aSect, const QString& aKey, TCfgColor aValue) {
    AppIni().WriteInteger(aSect, aKey, int(aValue));
}

// Builds N records whose sections are aPrefix followed by 1..N (for example "Ruler1".."Ruler4") by
// expanding an index pack, so each element is constructed straight from its section name; the
// records have no default constructor.
template <class T, size_t N>
std::array<T, N> MakeRecords(const char* aPrefix) {
    return [&]<size_t... I>(std::index_sequence<I...>) {
        return std::array<T, N>{T(QString::fromLatin1(aPrefix) + QString::number(I + 1))...};
    }
    (std::make_index_sequence<N>{});
}

} // namespace

QString ViewSetSection() {
    return QStringLiteral("ViewSet");
}

QString PaletteKey(int aIdx) {
    return QStringLiteral("Color") + QString::number(aIdx);
}

TCfgColor DefaultPaletteColor(int aIdx) {
    // The double modulo maps every int, negatives included, onto 0..11: -1 gives ((-1 % 12) + 12)
    // % 12 = 11, and 13 gives 1.
    const int i = ((aIdx % kCfgPaletteSize) + kCfgPaletteSize) % kCfgPaletteSize;
    return kDefaultPalette[size_t(i)];
}

std::array<TCfgColor, kCfgPaletteSize> ReadPalette() {
    // Starting from the defaults means a key missing from the file keeps its own default entry,
    // not zero.
    std::array<TCfgColor, kCfgPaletteSize> colors = kDefaultPalette;
    for (int i = 0; i < kCfgPaletteSize; ++i)
        colors[size_t(i)] = ReadColor(ViewSetSection(), PaletteKey(i), colors[size_t(i)]);
    return colors;
}

void WritePalette(const std::array<TCfgColor, kCfgPaletteSize>& aColors) {
    for (int i = 0; i < kCfgPaletteSize; ++i)
        WriteColor(ViewSetSection(), PaletteKey(i), aColors[size_t(i)]);
}

void TCfgRuler::Load() {
    TIniFile& ini = AppIni();
    // The fallbacks match the member initialisers, so a record whose section is missing reads back
    // as a freshly built one.
    Enable = ini.ReadBool(FSect, QStringLiteral("Enable"), false);
    LocRight = ini.ReadBool(FSect, QStringLiteral("LocRight"), false);
    Min = ini.ReadFloat(FSect, QStringLiteral("Min"), 0.0);
    Max = ini.ReadFloat(FSect, QStringLiteral("Max"), 100.0);
    Invert = ini.ReadBool(FSect, QStringLiteral("Invert"), false);
    AutoScale = ini.ReadBool(FSect, QStringLiteral("AutoScale"), false);
    ScaleNum = ini.ReadInteger(FSect, QStringLiteral("ScaleNum"), 10);
    Width = ini.ReadInteger(FSect, QStringLiteral("Width"), 50);
}

void TCfgRuler::Save() const {
    TIniFile& ini = AppIni();
    ini.WriteBool(FSect, QStringLiteral("Enable"), Enable);
    ini.WriteBool(FSect, QStringLiteral("LocRight"), LocRight);
    ini.WriteFloat(FSect, QStringLiteral("Min"), Min);
    ini.WriteFloat(FSect, QStringLiteral("Max"), Max);
    ini.WriteBool(FSect, QStringLiteral("Invert"), Invert);
    ini.WriteBool(FSect, QStringLiteral("AutoScale"), AutoScale);
    ini.WriteInteger(FSect, QStringLiteral("ScaleNum"), ScaleNum);
    ini.WriteInteger(FSect, QStringLiteral("Width"), Width);
}

void TCfgLine::Load() {
    TIniFile& ini = AppIni();
    Visible = ini.ReadBool(FSect, QStringLiteral("Visible"), false);
    Value = ini.ReadFloat(FSect, QStringLiteral("Value"), 0.0);
    // The stored integer is narrowed to eight bits, so 256 reads back as 0.
    Style = uint8_t(ini.ReadInteger(FSect, QStringLiteral("Style"), 0));
    Color = ReadColor(FSect, QStringLiteral("Color"), 0x800080);
}

void TCfgLine::Save() const {
    TIniFile& ini = AppIni();
    ini.WriteBool(FSect, QStringLiteral("Visible"), Visible);
    ini.WriteFloat(FSect, QStringLiteral("Value"), Value);
    ini.WriteInteger(FSect, QStringLiteral("Style"), Style);
    WriteColor(FSect, QStringLiteral("Color"), Color);
}

TZybCfg::TZybCfg()
    : Rulers(MakeRecords<TCfgRuler, kRulerCount>("Ruler")),
      Lines(MakeRecords<TCfgLine, kLineCount>("Line")) {
    // Loading here means the records hold the file's values as soon as CreateZybCfg returns.
    Load();
}

TZybCfg::~TZybCfg() {
    // A settings file that cannot be written is logged by the file object; nothing here
    // may throw out of a destructor.
    try {
        Save();
    } catch (const std::exception& e) {
        WriteAppLog(0x0021, QStringLiteral("TZybCfg"), lkError, QString::fromUtf8(e.what()));
    }
}

void TZybCfg::Load() {
    for (TCfgRuler& r : Rulers)
        r.Load();
    for (TCfgLine& l : Lines)
        l.Load();
}

void TZybCfg::Save() const {
    for (const TCfgLine& l : Lines)
        l.Save();
    for (const TCfgRuler& r : Rulers)
        r.Save();
}

void TZybCfg::DefaultLines() {
    for (int i = 0; i < kLineCount; ++i) {
        TCfgLine& l = Lines[size_t(i)];
        l.Visible = false;
        l.Value = 0.0;
        l.Style = 0;
        // Line i takes palette entry i, so the eight lines get entries 0..7.
        l.Color = DefaultPaletteColor(i);
    }
}

TZybCfg& ZybCfg() {
    // Throws rather than dereferencing a null pointer when called before CreateZybCfg or after
    // FreeZybCfg.
    if (!GZybCfg)
        throw EAssertionFailed();
    return *GZybCfg;
}

bool HasZybCfg() {
    return GZybCfg != nullptr;
}

void CreateZybCfg() {
    // A second call builds and loads the new object first; the old one is destroyed afterwards and
    // saves its sections then.
    GZybCfg = std::make_unique<TZybCfg>();
}

void FreeZybCfg() {
    // Destroying the object saves every section; resetting an empty pointer does nothing.
    GZybCfg.reset();
}
