/*
 * Draws a square crossword grid into an off-screen image and turns mouse and keyboard input into
 * edits of the document. Every pixel comes from the document's record. Document signals name the
 * changed squares, and paintSquares redraws only those into the buffer and asks for just their
 * rectangles to be refreshed; whole-grid changes go through FormPaint. The highlighted run, the
 * flagged entries and the marked region are all layered onto each square in paintSquareOn, so a
 * change to any of them repaints the squares it had before and the squares it has now. The
 * selection lives in the document; painted_ only remembers what the buffer currently shows.
 */
#include "grid_view.h"

#include "child_windows.h"
#include "colour_names.h"
#include "cp1252.h"
#include "grid_state.h"
#include "puzzle_file.h"
#include "puzzle_state.h"
#include "quadrel_error.h"
#include "screen_metrics.h"
#include "settings.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <algorithm>

namespace quadrel {

namespace {

// Middle and extra buttons become Other; in clue mode SelectEntry then leaves the clicked square
// where it is instead of jumping to the start of a run.
GridButton gridButton(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return GridButton::Left;
    case Qt::RightButton:
        return GridButton::Right;
    default:
        return GridButton::Other;
    }
}

// The text a square shows: its letter, "?" for a query, nothing otherwise.
QString squareText(std::uint8_t code) {
    if (code == EmptySquare || code == BlackSquare)
        return {};
    if (code == QuerySquare)
        return QStringLiteral("?");
    // Any other code is a letter held as a Windows-1252 byte, turned into its Unicode character
    // for drawing.
    return QString(QChar(cp1252ToUnicode(code)));
}

} // namespace

GridView::GridView(PuzzleDocument& document, GridEditState& state, QWidget* parent)
    : QWidget(parent)
    , FilledColor(Qt::black)
    , BlankColor(Qt::white)
    , HiliteColor(Qt::yellow)
    , FontColor(Qt::black)
    , CellSize(ReferenceCellSize())
    , document_(document)
    , state_(state)
    , record_(document.record()) {
    setObjectName(QStringLiteral("Roz7GridForm"));
    // The paint event copies the buffer over the whole widget, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Typing reaches the grid only while it has keyboard focus; StrongFocus gives it focus on both
    // click and tab.
    setFocusPolicy(Qt::StrongFocus);
    setFont(QFont(QStringLiteral("Arial")));
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    // Whatever changed the puzzle (this window, undo, another window), the
    // squares it names are drawn again from the record.
    connect(&document_, &PuzzleDocument::squaresChanged, this, &GridView::paintSquares);
    connect(&document_, &PuzzleDocument::selectionChanged, this, &GridView::followSelection);
    connect(&document_, &PuzzleDocument::recordReplaced, this, &GridView::FormPaint);
    connect(&state_, &GridEditState::guidelinesChanged, this, &GridView::FormPaint);
    // Designing shows no highlight; filling shows it again.
    connect(&state_, &GridEditState::modeChanged, this, &GridView::FormPaint);
    // New settings show at once; a parked window reads them when shown.
    connect(&settingsAnnouncer(), &SettingsAnnouncer::settingsChanged, this, [this] {
        if (!isParked(this)) {
            runCommand([this] {
                LoadGridSettings();
                LoadLanguageKeys();
                FormPaint();
            });
        }
    });
}

std::vector<Square> GridView::highlightedRun(const Selection& selection) const {
    std::vector<Square> run;
    if (!selection.isActive() || state_.mode() == EditMode::Design)
        return run;
    Square s = selection.square;
    if (!record_.isWhite(s.column, s.row))
        return run;
    // dc is 1 across and 0 down, so each step adds one column or one row. Example: across from
    // (3,2), with (3,2) to (5,2) white and (6,2) black, the run is (3,2), (4,2), (5,2).
    const int dc = selection.direction == Direction::Across ? 1 : 0;
    do {
        run.push_back(s);
        s = {s.column + dc, s.row + 1 - dc};
    } while (record_.isWhite(s.column, s.row));
    return run;
}

void GridView::paintSquares(const std::vector<Square>& squares) {
    // A buffer made anew holds nothing, so painting a few squares onto it would leave the rest
    // blank; the whole grid is drawn instead.
    if (!prepareBuffer()) {
        redrawBuffer();
        update();
        return;
    }
    // The highlight is taken from painted_, the selection the buffer shows, so squares of the
    // shown run keep HiliteColor when they are repainted for another reason.
    const std::vector<Square> lit = highlightedRun(painted_);
    QPainter painter(&buffer_);
    for (const Square& s : squares) {
        if (!record_.inGrid(s.column, s.row))
            continue;
        const bool inRun = std::find(lit.begin(), lit.end(), s) != lit.end();
        paintSquareOn(painter, s, inRun ? HiliteColor : BlankColor);
        // CellSize + 1 also covers the shared border on the right and below. With CellSize 20,
        // square (3,2) refreshes x 40 to 60 and y 20 to 40.
        update((s.column - 1) * CellSize, (s.row - 1) * CellSize, CellSize + 1, CellSize + 1);
    }
}

void GridView::followSelection(const Selection& selection) {
    // The old run blank, then the new one lit: only those squares change.
    std::vector<Square> changed = highlightedRun(painted_);
    painted_ = selection;
    const std::vector<Square> lit = highlightedRun(selection);
    changed.insert(changed.end(), lit.begin(), lit.end());
    paintSquares(changed);
}

QMdiSubWindow* GridView::addToArea(QMdiArea& area) { return addToolChild(area, this); }

// This is row-major order: (5,1) comes before (1,2). flagged_ and region_ are kept in this order
// so binary_search can test membership.
bool GridView::squareBefore(const Square& a, const Square& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
}

bool GridView::inRegion(Square s) const {
    return std::binary_search(region_.begin(), region_.end(), s, squareBefore);
}

void GridView::setFlaggedSquares(std::vector<Square> squares) {
    // The list is sorted first, both for the comparison with flagged_ and for the binary search in
    // paintSquareOn.
    std::sort(squares.begin(), squares.end(), squareBefore);
    if (squares == flagged_)
        return;
    std::vector<Square> changed = flagged_;
    flagged_ = std::move(squares);
    // Old and new squares are both repainted, so squares that lost their flag lose the red frame;
    // a square in both lists is simply painted twice.
    changed.insert(changed.end(), flagged_.begin(), flagged_.end());
    paintSquares(changed);
}

void GridView::setRegion(Square from, Square to) {
    std::vector<Square> squares;
    // Both ends must be in the grid, or the region is emptied. Rows run outer and columns inner,
    // which is squareBefore's order, so region_ needs no sort: from (4,1) to (2,3) gives the nine
    // squares (2,1) to (4,3).
    if (record_.inGrid(from.column, from.row) && record_.inGrid(to.column, to.row)) {
        for (int r = std::min(from.row, to.row); r <= std::max(from.row, to.row); ++r)
            for (int c = std::min(from.column, to.column); c <= std::max(from.column, to.column); ++c)
                squares.push_back({c, r});
    }
    if (squares == region_)
        return;
    std::vector<Square> changed = region_;
    region_ = std::move(squares);
    changed.insert(changed.end(), region_.begin(), region_.end());
    paintSquares(changed);
    Q_EMIT regionChanged();
}

QSize GridView::sizeHint() const {
    // The extra 1 is the border line on the far right and bottom: 15 squares of 20 pixels need
    // 301.
    const int s = side() * CellSize + 1;
    return {s, s};
}

void GridView::FormShow() {
    showFrameNormal(this);
    // CellSize is reset before LoadGridSettings because that call scales the font by it.
    CellSize = ReferenceCellSize();
    document_.setSelection({});
    LoadGridSettings();
    LoadLanguageKeys();
    // A record with side 0 keeps the window's current size.
    if (side() > 0)
        setClientSize(side() * CellSize + 1);
    setWindowTitle(puzzleName(document_.path()));
    FormPaint();
    // Shown is set only after sizing, so until the first show resizeEvent leaves CellSize and the
    // font alone.
    Shown = true;
}

int GridView::scaledFontSize(int fontSize) const {
    // The size is scaled by CellSize over ReferenceCellSize() through roundHalfEven, and the
    // product is widened to 64 bits before multiplying; the result is never below 1 point. With
    // the square at twice the reference size, 10 points become 20.
    return std::max(1, roundHalfEven(1LL * fontSize * CellSize, ReferenceCellSize()));
}

void GridView::LoadGridSettings() {
    if (ReadSetting(QStringLiteral("UseCursors"), 0) == 1)
        setCursor(pencilCursor());
    else
        setCursor(Qt::ArrowCursor);
    FilledColor = colourSetting(QStringLiteral("FilledSqColor"));
    BlankColor = colourSetting(QStringLiteral("BlankSqColor"));
    HiliteColor = colourSetting(QStringLiteral("HiliteSqColor"));
    const FontSetting letters = fontSetting(QStringLiteral("Font"));
    FontColor = letters.colour;
    QFont f = letters.font;
    f.setPointSize(scaledFontSize(letters.font.pointSize()));
    setFont(f);
}

void GridView::LoadLanguageKeys() {
    // GridLanguage counts as 0 when unset. The keys go into the shared edit state, where
    // keyPressEvent reads them.
    state_.setAllowedKeys(allowedKeysFor(ReadSetting(QStringLiteral("GridLanguage"), 0)));
}

void GridView::setClientSize(int s) {
    // Inside an MDI sub-window the frame's own extra size is kept and added, so the grid's area
    // comes out exactly s by s.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        const QSize frame = sub->size() - size();
        sub->resize(frame + QSize(s, s));
    } else {
        resize(s, s);
    }
}

// The buffer covers the whole window; false when it had to be made anew
// (and so holds nothing yet).
bool GridView::prepareBuffer() {
    const qreal ratio = devicePixelRatioF();
    // The buffer is in device pixels: a 301-pixel window at ratio 2 needs a 602 by 602 image.
    const QSize pixels = size() * ratio;
    // The buffer is reused only when both its size and its ratio match; any other resize or ratio
    // change makes a new, empty image.
    if (!buffer_.isNull() && buffer_.size() == pixels && buffer_.devicePixelRatio() == ratio)
        return true;
    // RGB32 lets the guidelines mask what is below them.
    buffer_ = QImage(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    buffer_.setDevicePixelRatio(ratio);
    // Letters in points come out as large as on the screen.
    buffer_.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
    buffer_.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    return false;
}

void GridView::redrawBuffer() {
    prepareBuffer();
    // Whether or not the buffer was just made, it is filled white and every square is painted
    // again.
    buffer_.fill(Qt::white);
    // painted_ is refreshed here, so after a full redraw the buffer and painted_ agree again.
    painted_ = document_.selection();
    const std::vector<Square> lit = highlightedRun(painted_);
    QPainter painter(&buffer_);
    const int n = side();
    for (int r = 1; r <= n; ++r) {
        for (int c = 1; c <= n; ++c) {
            const bool inRun = std::find(lit.begin(), lit.end(), Square{c, r}) != lit.end();
            paintSquareOn(painter, {c, r}, inRun ? HiliteColor : BlankColor);
        }
    }
}

void GridView::FormPaint() {
    redrawBuffer();
    update();
}

void GridView::paintSquareOn(QPainter& painter, Square s, const QColor& colour) {
    if (!record_.inGrid(s.column, s.row))
        return;
    const int x0 = (s.column - 1) * CellSize;
    const int y0 = (s.row - 1) * CellSize;
    const std::uint8_t code = record_.square(s.column, s.row);
    // Each square is CellSize + 1 pixels wide, so neighbours share one border line.
    painter.fillRect(x0, y0, CellSize + 1, CellSize + 1, FilledColor);
    // Example with CellSize 20: the outline of column 3 spans x 40 to 60 and its interior x 41 to
    // 59, while column 4's outline starts at 60. Black squares fill their interior with
    // FilledColor too, so they show as one solid block.
    painter.fillRect(x0 + 1, y0 + 1, CellSize - 1, CellSize - 1, code == BlackSquare ? FilledColor : colour);
    if (code != BlackSquare) {
        // Squares marked for a partial autofill show through a blue tint.
        if (inRegion(s))
            painter.fillRect(x0 + 1, y0 + 1, CellSize - 1, CellSize - 1, QColor(0, 90, 255, 60));
        // An entry no word of the lists fits: a red frame inside its squares.
        if (std::binary_search(flagged_.begin(), flagged_.end(), s, squareBefore)) {
            painter.save();
            painter.setPen(QPen(QColor(220, 0, 0), 2));
            painter.setBrush(Qt::NoBrush);
            // The 2-pixel pen runs along a rectangle inset by 2, so the frame stays inside the
            // square and off the shared outline.
            painter.drawRect(QRect(x0 + 2, y0 + 2, CellSize - 4, CellSize - 4));
            painter.restore();
        }
    }

    const QString text = squareText(code);
    if (!text.isEmpty()) {
        painter.setFont(font());
        painter.setPen(FontColor);
        const QFontMetrics metrics = painter.fontMetrics();
        // The text is centred horizontally by its advance and vertically by the line height, with
        // the baseline set an ascent below the top of that line.
        const int left = x0 + (CellSize - metrics.horizontalAdvance(text)) / 2;
        const int top = y0 + (CellSize - metrics.height()) / 2;
        // A font larger than the square must not paint over its neighbours.
        painter.save();
        painter.setClipRect(x0 + 1, y0 + 1, CellSize - 1, CellSize - 1);
        painter.drawText(QPoint(left, top + metrics.ascent()), text);
        painter.restore();
    }

    // For an odd side this is the middle row and column; for side 14 it is 8, the second of the
    // two middle ones.
    const int centre = side() / 2 + 1;
    if (state_.guidelines() && (s.column == centre || s.row == centre)) {
        painter.save();
        // The line darkens what lies below it: red on white, black stays black.
        painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        // A pen of width 0 is cosmetic: one device pixel wide at any scale.
        painter.setPen(QPen(QColor(255, 0, 0), 0, Qt::DashDotLine));
        // Each square draws its own piece of the line through its middle, so repainting single
        // squares keeps the guideline whole.
        const int mid = CellSize / 2;
        if (s.column == centre)
            painter.drawLine(x0 + mid, y0, x0 + mid, y0 + CellSize);
        if (s.row == centre)
            painter.drawLine(x0, y0 + mid, x0 + CellSize, y0 + mid);
        painter.restore();
    }
}

void GridView::ToggleSquare(int x, int y, GridButton button, bool continuesStroke) {
    // Only the square is picked here. Blacking it out, mirroring it and deciding whether the
    // stroke joins the previous undo step are left to the document.
    document_.toggleSquare(squareOf(x, y), button, state_.symmetry(), continuesStroke);
}

void GridView::SelectEntry(int x, int y, GridButton button) {
    Square s = squareOf(x, y);
    const bool swapped = state_.buttonsSwapped();
    // In clue mode the button that selects across jumps to the start of the across entry, and the
    // other named button jumps to the start of the down entry.
    if (state_.mode() == EditMode::Clues && record_.isWhite(s.column, s.row)) {
        // With the clue editor open a click means the whole entry.
        if (button == acrossButton(swapped))
            s = runStart(record_, s, Direction::Across);
        else if (button != GridButton::Other)
            s = runStart(record_, s, Direction::Down);
    }
    // When isWhite rejects the square, the typing square stays but its direction is dropped, which
    // removes the highlight and makes TypeChar ignore keys.
    if (!record_.isWhite(s.column, s.row)) {
        document_.setSelection({document_.selection().square, std::nullopt});
        return;
    }
    document_.setSelection({s, selectionDirection(button, swapped)});
    Q_EMIT entryChosen();
}

void GridView::TypeChar(std::uint8_t ch) {
    const Selection at = document_.selection();
    // With no direction there is no run to type into, so the key is dropped.
    if (!at.direction)
        return;
    const TypeOutcome out = document_.typeChar(at.square, *at.direction, ch);
    // The document decides where the cursor goes next. When it reports that the selection ends,
    // the direction is cleared and typing stops until the next selection.
    document_.setSelection({out.cursor, out.selectionEnds ? std::nullopt : at.direction});
}

void GridView::arrowKey(ArrowKey key) {
    // Arrow keys choose by the direction of travel, whichever way the mouse
    // buttons are set.
    const Square to = arrowTarget(record_, document_.selection().square, key);
    const bool across = key == ArrowKey::Left || key == ArrowKey::Right;
    // Unswapped, across uses Left and down uses Right; swapped, the two trade places.
    const GridButton button = across != state_.buttonsSwapped() ? GridButton::Left : GridButton::Right;
    // The target square's top-left pixel goes through SelectEntry, so arrow keys get the same
    // clue-mode jumps and black-square rule as clicks.
    SelectEntry((to.column - 1) * CellSize, (to.row - 1) * CellSize, button);
}

void GridView::paintEvent(QPaintEvent* event) {
    if (!prepareBuffer())
        redrawBuffer();
    Q_UNUSED(event);
    QPainter painter(this);
    // The whole buffer is drawn; the region passed to update() limits what is actually refreshed.
    painter.drawImage(0, 0, buffer_);
}

void GridView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int n = side();
    if (!Shown || n == 0)
        return;
    // A resize drops the selection's direction, so neither the highlight nor typing carries across
    // it.
    document_.setSelection({document_.selection().square, std::nullopt});
    // Example: width 301 on side 15 gives 20, and the client is set back to 301, so the resize
    // this causes computes the same CellSize and settles. Narrower than kMinCellSize per square,
    // the window is grown back.
    CellSize = std::max(kMinCellSize, width() / n);
    setClientSize(CellSize * n + 1);
    QFont f = font();
    // Here the size comes from the FontSize setting, read afresh, rather than from the Font
    // setting that LoadGridSettings uses.
    f.setPointSize(scaledFontSize(ReadValidNumber(QStringLiteral("FontSize"))));
    setFont(f);
    FormPaint();
}

void GridView::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (state_.mode() == EditMode::Design) {
        ToggleSquare(p.x(), p.y(), gridButton(event->button()));
        return;
    }
    // A click drops a marked region; a drag from here marks one.
    setRegion({}, {});
    // The anchor is kept even when it is off the grid; mouseMoveEvent then marks nothing.
    regionAnchor_ = squareOf(p.x(), p.y());
    SelectEntry(p.x(), p.y(), gridButton(event->button()));
}

void GridView::mouseMoveEvent(QMouseEvent* event) {
    const Qt::MouseButtons held = event->buttons();
    const QPoint p = event->position().toPoint();
    if (state_.mode() != EditMode::Design) {
        // Filling: a drag with the left button marks the squares autofill may fill.
        if (held == Qt::LeftButton && event->modifiers() == Qt::NoModifier && record_.inGrid(regionAnchor_.column, regionAnchor_.row)) {
            const Square at = squareOf(p.x(), p.y());
            // Staying on the anchor square marks nothing, so a plain click never leaves a
            // one-square region; once a region exists, moving back to the anchor shrinks it to
            // that square.
            if (at != regionAnchor_ || !region_.empty())
                setRegion(regionAnchor_, at);
        }
        return;
    }
    if (event->modifiers() != Qt::NoModifier)
        return;
    // In design, drags with a modifier or with both buttons held paint nothing.
    if (held != Qt::LeftButton && held != Qt::RightButton)
        return;
    // A drag paints: its squares are one undo step with the press that began it.
    ToggleSquare(p.x(), p.y(), held == Qt::LeftButton ? GridButton::Left : GridButton::Right, true);
}

void GridView::keyPressEvent(QKeyEvent* event) {
    // Keys go to QWidget, and from there to the parent, while designing or with no typing square.
    if (state_.mode() == EditMode::Design || !document_.selection().isActive()) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
        arrowKey(ArrowKey::Left);
        return;
    case Qt::Key_Up:
        arrowKey(ArrowKey::Up);
        return;
    case Qt::Key_Right:
        arrowKey(ArrowKey::Right);
        return;
    case Qt::Key_Down:
        arrowKey(ArrowKey::Down);
        return;
    case Qt::Key_Delete:
        // Delete sends a space to the typing square as the typed character.
        TypeChar(' ');
        return;
    default:
        break;
    }
    // Backspace and Enter get fixed codes whatever text they carry; a negative code is refused
    // below.
    int code = typedCode(event->text());
    if (event->key() == Qt::Key_Backspace)
        code = kBackspaceKey;
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        code = kEnterKey;
    // Backspace and Enter also pass through the allowed-key test; any refused key goes on to
    // QWidget.
    if (code >= 0 && state_.allowedKeys().test(std::size_t(code)))
        TypeChar(std::uint8_t(code));
    else
        QWidget::keyPressEvent(event);
}

// Minimising the grid window hides it: it never lies about as an icon.
void GridView::changeEvent(QEvent* event) {
    // Only a top-level grid window is parked, together with its previous state. As a sub-window,
    // the event just passes on.
    if (event->type() == QEvent::WindowStateChange && isWindow() && (windowState() & Qt::WindowMinimized))
        parkInsteadOfMinimising(this, static_cast<QWindowStateChangeEvent*>(event)->oldState());
    QWidget::changeEvent(event);
}

QCursor pencilCursor() {
    // Drawn pointing down to the left, the lead's point at the hot spot.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The origin moves to the hot spot (2,30) and the axes turn 45 degrees, so positive x runs up
    // and to the right from the lead's point.
    p.translate(2, 30);
    p.rotate(-45);
    const QPen outline(Qt::black, 1.2);
    // Along the x axis: point 0..4, cone 0..9, body 9..30, ferrule 30..33, eraser 33..38.
    QPainterPath cone;
    cone.moveTo(0, 0);
    cone.lineTo(9, -3.5);
    cone.lineTo(9, 3.5);
    cone.closeSubpath();
    p.setPen(outline);
    p.setBrush(QColor(0xE8, 0xC3, 0x8E));
    p.drawPath(cone);
    QPainterPath lead;
    lead.moveTo(0, 0);
    lead.lineTo(3.5, -1.4);
    lead.lineTo(3.5, 1.4);
    lead.closeSubpath();
    p.setBrush(Qt::black);
    // The lead is painted over the cone's tip, and the body, ferrule and eraser follow outwards
    // along x.
    p.drawPath(lead);
    p.setBrush(QColor(0xF2, 0xB7, 0x05));
    p.drawRect(QRectF(9, -3.5, 21, 7));
    p.setBrush(QColor(0xB0, 0xB0, 0xB0));
    p.drawRect(QRectF(30, -3.5, 3, 7));
    p.setBrush(QColor(0xE8, 0x8A, 0x9A));
    p.drawRoundedRect(QRectF(33, -3.5, 5, 7), 1.5, 1.5);
    p.end();
    return QCursor(pixmap, 2, 30);
}

} // namespace quadrel
