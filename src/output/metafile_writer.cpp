/*
 * Turns a GridPicture into enhanced metafile (EMF) bytes for the clipboard and placeable standard
 * metafile (WMF) bytes for files, using the uemf and uwmf record builders. drawPicture walks the
 * ops once and tracks the brush, font, alignment and background mode in force, so that each sink
 * is told only about changes. EmfSink and WmfSink turn those calls into records of their format.
 * Each builder owns an object table and a byte buffer, and appends records in the order they are
 * made. Its finish patches the totals into the header, so the header must be appended first and
 * finish called last.
 */
#include "metafile_writer.h"

#include "cp1252.h"
#include "picture_formats.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <memory>
#include <map>
#include <vector>

extern "C" {
#include <uemf.h>
#include <uwmf.h>
}

namespace quadrel {

namespace {

// Picture units an inch. This is the WMF header's resolution, and the scale from which the EMF
// frame is worked out in hundredths of a millimetre.
constexpr int kUnitsPerInch = 96;
// The reference screen of the enhanced metafile: 96 dots an inch, so that
// one unit of the picture is one of its pixels.
constexpr int kDeviceWidth = 1920;
constexpr int kDeviceHeight = 1080;
// 508 mm is 20 inches, so 1920 pixels across gives 96 dots an inch; 1080 pixels on 286 mm gives
// about 95.9.
constexpr int kDeviceWidthMm = 508;
constexpr int kDeviceHeightMm = 286;

// Frees what the library allocated for us.
struct Freed {
    // Records and fonts come back from the library as heap blocks and are released with std::free.
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using Owned = std::unique_ptr<T, Freed>;

// A null record becomes a MetafileError, so that callers can take ownership of the result without
// testing it themselves.
char* checked(char* record) {
    if (!record)
        throw MetafileError(QStringLiteral("a metafile record could not be made"));
    return record;
}

// Null-terminated UTF-16 of at most `capacity` units in all, for the fixed
// name fields of a font.
std::vector<uint16_t> utf16(const QString& text, int capacity) {
    // `capacity` counts the terminator. With a capacity of 32, at most 31 UTF-16 units are kept,
    // then the 0.
    std::vector<uint16_t> out;
    for (const QChar ch : text.left(capacity - 1))
        out.push_back(ch.unicode());
    out.push_back(0);
    return out;
}

// The text alignment and the reference point of a picture text: letters are
// centred by the player, numbers start at their left edge; both stand on the
// baseline of the box the drawing gives them.
struct TextPlacement {
    int align;
    int x;
    int y;
};

// The baseline is the top of the text box plus the rounded ascent of the grid font at that height.
// A box top of 5 with an ascent of 10.6 gives a baseline of 16.
TextPlacement placement(const GridPicture& picture, const PictureText& t) {
    const PictureFontSize size = pictureFontSize(picture.fontName, t.height);
    const int baseline = pictureTextTop(t) + int(std::lround(size.ascent));
    if (t.centred)
        return {U_TA_BASELINE | U_TA_CENTER, pictureTextCentre(t), baseline};
    return {U_TA_BASELINE | U_TA_LEFT, t.x, baseline};
}

// The font height of a text `height` units from ascent to descent, given as
// its em (a negative height), which every player reads alike; players outside
// Windows take a positive height for the em as well and draw it too large.
int32_t emHeight(const QString& family, int height) {
    // GDI reads 0 as "any default size", so the em is kept at one unit or more before it is
    // negated.
    return -int32_t(std::max(1L, std::lround(pictureFontSize(family, height).em)));
}

// ---- enhanced metafile ----

// What the enhanced and the standard metafile each say in their own records.
// Which brush, font, alignment and background mode are in force, and when
// to change them, is the shared walk's business (drawPicture).
class MetafileSink {
public:
    virtual ~MetafileSink() = default;
    virtual void setOpaque(bool opaque) = 0;
    virtual void selectBrush(bool black) = 0;
    // The outline is drawn on left .. right - 1, as GDI's Rectangle does.
    virtual void rectangle(int left, int top, int right, int bottom) = 0;
    // Made on first use; selected each time the height changes.
    virtual void selectFont(int height) = 0;
    virtual void setTextAlign(int align) = 0;
    virtual void text(const TextPlacement& at, const PictureText& t) = 0;
};

// Every tracker starts at -1, a value no real state takes, so the first square or text always
// emits its brush, font, alignment and background records.
void drawPicture(const GridPicture& picture, MetafileSink& sink) {
    int brush = -1; // 0 white, 1 black
    int font = -1;  // height
    int align = -1;
    // Text on a clear background, squares on a solid one (libwmf, for one,
    // draws fills half transparent while the background is clear).
    int opaque = -1;
    // Emits a background-mode record only when the wanted mode differs from the one in force.
    const auto background = [&](bool wanted) {
        if (int(wanted) != opaque)
            sink.setOpaque(wanted);
        opaque = int(wanted);
    };
    for (const PictureOp& op : picture.ops) {
        if (const auto* s = std::get_if<PictureSquare>(&op)) {
            background(true);
            // Brush selection follows the same rule: one record per change from white to black or
            // back.
            if (int(s->black) != brush)
                sink.selectBrush(s->black);
            brush = int(s->black);
            // Rectangle(x, y, x + 31, y + 31): the outline is drawn on x .. x + 30.
            sink.rectangle(s->x, s->y, s->x + kPicturePitch + 1, s->y + kPicturePitch + 1);
            continue;
        }
        const auto& t = std::get<PictureText>(op);
        // For a text the order is font, then clear background, then alignment, then the text
        // itself, so each text record finds all three already set.
        if (t.height != font)
            sink.selectFont(t.height);
        font = t.height;
        background(false);
        // Worked out for each text, because the baseline depends on that text's height and the
        // centred position on its own measure.
        const TextPlacement at = placement(picture, t);
        if (at.align != align)
            sink.setTextAlign(at.align);
        align = at.align;
        sink.text(at, t);
    }
}

// Collects EMF records into one buffer, counts them, and owns the object table the library uses to
// hand out handles.
class EmfBuilder {
public:
    EmfBuilder() {
        // When the table cannot be made the constructor throws, so no builder exists without one.
        if (emf_htable_create(16, 16, &handles_) != 0)
            throw MetafileError(QStringLiteral("the metafile's object table could not be made"));
    }
    ~EmfBuilder() { emf_htable_free(&handles_); }
    EmfBuilder(const EmfBuilder&) = delete;
    EmfBuilder& operator=(const EmfBuilder&) = delete;

    EMFHANDLES* handles() { return handles_; }

    void append(char* record) {
        // Ownership is taken before anything that can throw, so the library's block is freed on
        // every path.
        Owned<char> owned(checked(record));
        uint32_t size = 0;
        // A record's byte length is its nSize field, read by memcpy because the record may not be
        // aligned.
        std::memcpy(&size, owned.get() + offsetof(U_EMR, nSize), sizeof size);
        bytes_.append(owned.get(), qsizetype(size));
        ++records_;
    }

    // The header learns the totals once everything is written.
    QByteArray finish() {
        const auto total = uint32_t(bytes_.size());
        // The EMF header's handle count includes the reserved index 0, hence one more than the
        // highest handle used.
        const auto handles = uint16_t(handles_->peak + 1);
        const uint32_t palette = 0;
        // These offsets are counted from the start of the buffer, which only holds if the header
        // was the first record appended.
        std::memcpy(bytes_.data() + offsetof(U_EMRHEADER, nBytes), &total, sizeof total);
        std::memcpy(bytes_.data() + offsetof(U_EMRHEADER, nRecords), &records_, sizeof records_);
        std::memcpy(bytes_.data() + offsetof(U_EMRHEADER, nHandles), &handles, sizeof handles);
        std::memcpy(bytes_.data() + offsetof(U_EMRHEADER, nPalEntries), &palette, sizeof palette);
        return bytes_;
    }

private:
    EMFHANDLES* handles_ = nullptr;
    QByteArray bytes_;
    uint32_t records_ = 0;
};

// The EMF font is a panose-extended logical font. It carries the family as face name, "<family>
// Bold" as full name, "Bold" as style, bold weight, ANSI charset and a zero panose. The handle it
// returns is what selectFont later selects.
uint32_t emfFont(EmfBuilder& emf, const QString& family, int height) {
    const std::vector<uint16_t> face = utf16(family, U_LF_FACESIZE);
    const std::vector<uint16_t> full = utf16(family + QStringLiteral(" Bold"), U_LF_FULLFACESIZE);
    const std::vector<uint16_t> style = utf16(QStringLiteral("Bold"), U_LF_FACESIZE);
    const U_LOGFONT font = logfont_set(emHeight(family, height), 0, 0, 0, U_FW_BOLD, 0, 0, 0, U_ANSI_CHARSET, U_OUT_DEFAULT_PRECIS,
                                       U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY, U_DEFAULT_PITCH | U_FF_DONTCARE,
                                       const_cast<uint16_t*>(face.data()));
    const U_LOGFONT_PANOSE described =
        logfont_panose_set(font, const_cast<uint16_t*>(full.data()), const_cast<uint16_t*>(style.data()), 0,
                           panose_set(0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    uint32_t handle = 0;
    emf.append(extcreatefontindirectw_set(&handle, emf.handles(), reinterpret_cast<const char*>(&described), nullptr));
    return handle;
}

} // namespace

QByteArray gridPictureEmf(const GridPicture& picture, const QString& description) {
    const int extent = picture.extent;
    EmfBuilder emf;

    // "creator\0description\0\0", as the header's description is laid out.
    QString text = QStringLiteral("Quadrel7") + QChar(0) + description + QChar(0) + QChar(0);
    // The embedded nulls are kept in the copy, so the description length counts them too.
    std::vector<uint16_t> desc(text.utf16(), text.utf16() + text.size());
    const double mmPerUnit = 25.4 / kUnitsPerInch;
    // In hundredths of a millimetre: an extent of 452 is 452 × 25.4 / 96 × 100 ≈ 11959.
    const auto frame = int32_t(std::lround(extent * mmPerUnit * 100));
    // The bounds are inclusive device pixels, 0 through extent - 1, while the frame just computed
    // is in hundredths of a millimetre.
    emf.append(U_EMRHEADER_set(rectl_set(point32_set(0, 0), point32_set(extent - 1, extent - 1)),
                               rectl_set(point32_set(0, 0), point32_set(frame, frame)), nullptr,
                               U_CBSTR(desc.size()), desc.data(), sizel_set(kDeviceWidth, kDeviceHeight),
                               sizel_set(kDeviceWidthMm, kDeviceHeightMm), 0));
    // Isotropic mapping with equal window and viewport extents keeps one picture unit to one
    // reference pixel.
    emf.append(U_EMRSETMAPMODE_set(U_MM_ISOTROPIC));
    emf.append(U_EMRSETWINDOWEXTEX_set(sizel_set(extent, extent)));
    emf.append(U_EMRSETVIEWPORTEXTEX_set(sizel_set(extent, extent)));
    emf.append(U_EMRSETTEXTCOLOR_set(colorref3_set(0, 0, 0)));

    uint32_t pen = 0;
    // One solid black pen one unit wide is selected once and outlines every square.
    emf.append(createpen_set(&pen, emf.handles(), logpen_set(U_PS_SOLID, point32_set(1, 1), colorref3_set(0, 0, 0))));
    emf.append(selectobject_set(pen, emf.handles()));
    uint32_t black = 0;
    uint32_t white = 0;
    // Both brushes are made up front, and selectBrush only switches between the two handles.
    emf.append(createbrushindirect_set(&black, emf.handles(), logbrush_set(U_BS_SOLID, colorref3_set(0, 0, 0), 0)));
    emf.append(
        createbrushindirect_set(&white, emf.handles(), logbrush_set(U_BS_SOLID, colorref3_set(255, 255, 255), 0)));

    class EmfSink : public MetafileSink {
    public:
        EmfSink(EmfBuilder& emf, const GridPicture& picture, uint32_t black, uint32_t white)
            : emf_(emf), picture_(picture), black_(black), white_(white) {}
        void setOpaque(bool opaque) override { emf_.append(U_EMRSETBKMODE_set(opaque ? U_OPAQUE : U_TRANSPARENT)); }
        void selectBrush(bool black) override { emf_.append(selectobject_set(black ? black_ : white_, emf_.handles())); }
        void rectangle(int left, int top, int right, int bottom) override {
            emf_.append(U_EMRRECTANGLE_set(rectl_set(point32_set(left, top), point32_set(right, bottom))));
        }
        // A font is created the first time its height is asked for; later selections of that
        // height reuse the cached handle.
        void selectFont(int height) override {
            auto it = fonts_.find(height);
            if (it == fonts_.end())
                it = fonts_.emplace(height, emfFont(emf_, picture_.fontName, height)).first;
            emf_.append(selectobject_set(it->second, emf_.handles()));
        }
        void setTextAlign(int align) override { emf_.append(U_EMRSETTEXTALIGN_set(uint32_t(align))); }
        void text(const TextPlacement& at, const PictureText& t) override {
            const QString unicode = decodeCp1252(t.text);
            // ExtTextOutW takes UTF-16, so the Windows-1252 text is decoded first; the terminating
            // 0 is for the library and is left out of the count passed below.
            std::vector<uint16_t> chars(unicode.utf16(), unicode.utf16() + unicode.size());
            chars.push_back(0);
            // The spacing of the characters, which players also centre by.
            const std::vector<int> widths = pictureAdvances(picture_.fontName, t.height, unicode);
            std::vector<uint32_t> dx(widths.begin(), widths.end());
            // The text block is built on its own and then copied into the ExtTextOutW record, and
            // its owner frees it afterwards.
            Owned<char> text(checked(emrtext_set(point32_set(at.x, at.y), U_NUM_STR(unicode.size()), 2,
                                                 chars.data(), U_ETO_NONE, U_RCL_DEF, dx.data())));
            emf_.append(U_EMREXTTEXTOUTW_set(U_RCL_DEF, U_GM_COMPATIBLE, 1.0f, 1.0f,
                                             reinterpret_cast<PU_EMRTEXT>(text.get())));
        }

    private:
        EmfBuilder& emf_;
        const GridPicture& picture_;
        uint32_t black_, white_;
        std::map<int, uint32_t> fonts_; // by height
    } sink(emf, picture, black, white);
    drawPicture(picture, sink);

    // The end-of-file record carries no palette entries.
    EMFTRACK track{};
    emf.append(U_EMREOF_set(0, nullptr, &track));
    return emf.finish();
}

// ---- standard metafile ----

namespace {

// Collects WMF records after the combined placeable and metafile header, and keeps the largest
// record size that the header needs.
class WmfBuilder {
public:
    WmfBuilder() {
        if (wmf_htable_create(16, 16, &handles_) != 0)
            throw MetafileError(QStringLiteral("the metafile's object table could not be made"));
    }
    ~WmfBuilder() { wmf_htable_free(&handles_); }
    WmfBuilder(const WmfBuilder&) = delete;
    WmfBuilder& operator=(const WmfBuilder&) = delete;

    WMFHANDLES* handles() { return handles_; }

    // The placeable header and the metafile header, as the library lays them out.
    void appendHeader(char* record) {
        Owned<char> owned(checked(record));
        bytes_.append(owned.get(), U_SIZE_WMRPLACEABLE + U_SIZE_WMRHEADER);
    }

    void append(char* record) {
        Owned<char> owned(checked(record));
        uint32_t words = 0;
        std::memcpy(&words, owned.get(), sizeof words); // every record starts with its size in words
        bytes_.append(owned.get(), qsizetype(words) * 2);
        // The header's maxSize is the largest record in words.
        largest_ = std::max(largest_, words);
    }

    QByteArray finish() {
        char* header = bytes_.data() + U_SIZE_WMRPLACEABLE;
        // Sizew counts only the standard metafile, in 16-bit words: every byte after the placeable
        // header, halved.
        const auto words = uint32_t((bytes_.size() - U_SIZE_WMRPLACEABLE) / 2);
        const auto objects = uint16_t(handles_->peak);
        std::memcpy(header + offsetof(U_WMRHEADER, Sizew), &words, sizeof words);
        std::memcpy(header + offsetof(U_WMRHEADER, nObjects), &objects, sizeof objects);
        std::memcpy(header + offsetof(U_WMRHEADER, maxSize), &largest_, sizeof largest_);
        return bytes_;
    }

private:
    WMFHANDLES* handles_ = nullptr;
    QByteArray bytes_;
    uint32_t largest_ = 0;
};

uint32_t wmfFont(WmfBuilder& wmf, const QString& family, int height) {
    // The WMF font names its face in Windows-1252, cut to fit the face field with room for its
    // terminator; characters that encoding lacks are lost.
    QByteArray face = encodeCp1252Lossy(family.left(U_LF_FACESIZE - 1));
    // WMF font heights are 16-bit, so the negative em height is narrowed here.
    Owned<U_FONT> font(U_FONT_set(int16_t(emHeight(family, height)), 0, 0, 0, U_FW_BOLD, 0, 0, 0, U_ANSI_CHARSET,
                                  U_OUT_DEFAULT_PRECIS, U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY,
                                  U_DEFAULT_PITCH | U_FF_DONTCARE, face.data()));
    if (!font)
        throw MetafileError(QStringLiteral("a metafile font could not be made"));
    uint32_t handle = 0;
    wmf.append(wcreatefontindirect_set(&handle, wmf.handles(), font.get()));
    return handle;
}

// WMF coordinates are 16-bit, so every point passes through this narrowing.
U_POINT16 point16(int x, int y) { return point16_set(int16_t(x), int16_t(y)); }

} // namespace

QByteArray gridPictureWmf(const GridPicture& picture) {
    const int extent = picture.extent;
    WmfBuilder wmf;
    // The size is given in inches: an extent of 452 is 452 / 96 ≈ 4.71 inches each way.
    U_PAIRF size{float(double(extent) / kUnitsPerInch), float(double(extent) / kUnitsPerInch)};
    // The placeable header states 96 units an inch, so players size the picture from it.
    wmf.appendHeader(U_WMRHEADER_set(&size, kUnitsPerInch));
    wmf.append(U_WMRSETMAPMODE_set(U_MM_ISOTROPIC));
    wmf.append(U_WMRSETWINDOWORG_set(point16(0, 0)));
    wmf.append(U_WMRSETWINDOWEXT_set(point16(extent, extent)));
    wmf.append(U_WMRSETTEXTCOLOR_set(colorref3_set(0, 0, 0)));

    uint32_t pen = 0;
    // As in the enhanced metafile, one black pen and two brushes are made once, before drawing.
    wmf.append(wcreatepenindirect_set(&pen, wmf.handles(), U_PEN_set(U_PS_SOLID, 1, colorref3_set(0, 0, 0))));
    wmf.append(wselectobject_set(pen, wmf.handles()));
    uint32_t black = 0;
    uint32_t white = 0;
    wmf.append(
        wcreatebrushindirect_set(&black, wmf.handles(), U_WLOGBRUSH_set(U_BS_SOLID, colorref3_set(0, 0, 0), 0)));
    wmf.append(wcreatebrushindirect_set(&white, wmf.handles(),
                                        U_WLOGBRUSH_set(U_BS_SOLID, colorref3_set(255, 255, 255), 0)));

    class WmfSink : public MetafileSink {
    public:
        WmfSink(WmfBuilder& wmf, const GridPicture& picture, uint32_t black, uint32_t white)
            : wmf_(wmf), picture_(picture), black_(black), white_(white) {}
        void setOpaque(bool opaque) override { wmf_.append(U_WMRSETBKMODE_set(opaque ? U_OPAQUE : U_TRANSPARENT)); }
        void selectBrush(bool black) override { wmf_.append(wselectobject_set(black ? black_ : white_, wmf_.handles())); }
        void rectangle(int left, int top, int right, int bottom) override {
            wmf_.append(U_WMRRECTANGLE_set(U_RECT16{int16_t(left), int16_t(top), int16_t(right), int16_t(bottom)}));
        }
        void selectFont(int height) override {
            auto it = fonts_.find(height);
            if (it == fonts_.end())
                it = fonts_.emplace(height, wmfFont(wmf_, picture_.fontName, height)).first;
            wmf_.append(wselectobject_set(it->second, wmf_.handles()));
        }
        void setTextAlign(int align) override { wmf_.append(U_WMRSETTEXTALIGN_set(uint16_t(align))); }
        void text(const TextPlacement& at, const PictureText& t) override {
            // The text goes in as its Windows-1252 bytes with no per-character widths, so the
            // player's own font metrics space and centre it.
            QByteArray bytes = t.text;
            wmf_.append(U_WMRTEXTOUT_set(point16(at.x, at.y), bytes.data()));
        }

    private:
        WmfBuilder& wmf_;
        const GridPicture& picture_;
        uint32_t black_, white_;
        std::map<int, uint32_t> fonts_; // by height
    } sink(wmf, picture, black, white);
    drawPicture(picture, sink);
    // The end-of-file record must come last, before finish patches the header totals.
    wmf.append(U_WMREOF_set());
    return wmf.finish();
}

} // namespace quadrel
