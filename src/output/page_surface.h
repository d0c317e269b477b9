#pragma once

#include "page_document.h"
#include "page_fonts.h"

#include <QFontMetrics>
#include <QHash>

#include <memory>
#include <vector>

namespace quadrel {

// The surface the composition draws on: it keeps a current font, pen and
// brush as a printer canvas does, measures text with the real metrics at the
// document's resolution and records every drawing operation. Needs a
// QGuiApplication (the offscreen platform will do).
class PageSurface {
public:
    PageSurface(PageUnits units, int width, int height, PageMargins margins);

    PageUnits units() const { return document_.units; }
    int dpi() const { return unitsPerInch(document_.units); }
    int pageWidth() const { return document_.width; }
    int pageHeight() const { return document_.height; }
    const PageMargins& margins() const { return document_.margins; }

    // Starts a page after the current one; the document starts with page 1.
    void newPage();
    // 1 for the first page.
    int pageNumber() const { return int(document_.pages.size()); }

    void setFont(const PageFont& font);
    const PageFont& font() const { return font_; }
    void setPenWidth(int width) { pen_ = width; }
    // Empty: clear.
    void setBrush(std::optional<QColor> brush) { brush_ = brush; }

    int textWidth(const QString& text);
    int textHeight(const QString& text);
    void textOut(int x, int y, const QString& text);
    void rectangle(int x1, int y1, int x2, int y2);
    void moveTo(int x, int y);
    void lineTo(int x, int y);

    const PageDocument& document() const { return document_; }
    PageDocument takeDocument() { return std::move(document_); }

private:
    // The metrics of one font, with the widths asked of it so far.
    struct Measured {
        PageFont font;
        std::unique_ptr<QFontMetrics> metrics;
        QHash<QString, int> widths;
    };
    Measured& measured();

    PageDocument document_;
    MeasuringDevice device_;
    PageFont font_;
    int pen_ = 1;
    std::optional<QColor> brush_ = QColor(Qt::white);
    int penX_ = 0;
    int penY_ = 0;
    std::vector<Measured> measured_; // a composition uses a handful of fonts
    Measured* current_ = nullptr;
};

} // namespace quadrel
