#pragma once

#include <QObject>

class QMdiArea;
class QWidget;

namespace quadrel {

// What the clue windows share as children of the main window's MDI area. Each
// also works as a top-level window (its own frame), as in some tests.

// The window frame around w: its MDI sub-window, or w itself when it is a window.
QWidget* frameOf(const QWidget* w);
// The MDI area w lives in, if any.
QMdiArea* areaOf(const QWidget* w);
// Width of the area the children are placed in (the main window's client width).
int areaClientWidth(const QWidget* w);

// A minimised clue window is put out of sight: hidden, never an icon.
bool isParked(const QWidget* w);
// Shows w's frame in its normal state.
void showFrameNormal(QWidget* w);
// Moves w's frame to `left` and puts it out of sight, as minimising does.
void park(QWidget* w, int left);

// Hides a frame as soon as it is minimised. Installed on the frame.
class HideWhenMinimised : public QObject {
public:
    explicit HideWhenMinimised(QWidget* frame);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The tool windows' entrance: the frame starts at `rightEdge` when it is
// further left, slides left in steps of 12 pixels, each one drawn, when
// `slide` is set, and comes to rest at `left`.
void slideTo(QWidget* frame, int left, int rightEdge, bool slide);

} // namespace quadrel
