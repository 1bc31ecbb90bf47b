#pragma once

#include "platform/window/FormPlacement.h"

#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QWidget>

// A top-level window loaded from a stored description, with the behaviour such a window has on
// the desktop platform the programs were designed for. Both programs' windows are forms.
// - Loading: once the description has been applied (finishLoading), the whole window is scaled
//   when the running font's line height differs from the designed one (another font, or another
//   screen density), and the window is placed at its designed position.
// - Placement (FormPlacement): the window keeps its designed position where it fits the screen,
//   else it is moved onto it; the rule is applied when the window is placed, when it is shown
//   (its frame is then known) and when sizing itself to its children has made it larger than it
//   was once the last handler had returned, and a window the user moves is left where the user
//   put it. On Wayland a window that has grown is shown anew once
//   the handler that made it grow has returned, appearing once at its new place with the focus
//   and its focus frame kept.
// - Auto-size (off unless the description turns it on): the client area is kept exactly as large
//   as the bounding box of the visible controls, the direct children or, where the client area is
//   an AutoScrollArea, the children of the widget it scrolls. When that box does not start at the
//   top-left corner, the visible controls are moved left and up so that it does. The rule runs
//   after every show, hide, move or resize of a control, at once, and the user cannot resize the
//   window. Where the controls are in an AutoScrollArea and the box with the frame does not fit
//   the screen's available area, the window is cut to that area instead and scrolls to every
//   control (a scroll bar along a side that is cut lengthens the other side, as far as the area
//   allows); the size is taken anew when the room on the screen changes (a frame that has become
//   known, another screen). Each time it is cut to a new size, the control with the focus is
//   scrolled into view once the handler has returned. Otherwise it never scrolls.
// - Without auto-size the window keeps its designed size, scaled, wherever that size with the frame
//   fits the screen's available area. Where the client area is an AutoScrollArea and it does not,
//   the window is cut to that area along each side that does not fit and scrolls to every control;
//   when the room changes it is sized anew from the designed size, unless the user has resized it.
// - Activation: activated() is emitted once per run, when the window first becomes active. A
//   window shown to be activated counts as activated as it is shown, so whatever the handler
//   changes is in place before the window is first painted.
// - Font merging (on unless the description turns it off): where the window's font lacks a
//   character, Qt draws it from another installed font. A window whose designed texts its font
//   covers entirely can do without, a good part of what a window costs before its first frame;
//   from the first show on, its text fields take font merging when what the user enters needs it
//   (FontFallbackOnDemand).
// - Style pictures: before a group box of the window is first drawn, the pictures the style
//   draws group boxes with are read into Qt's pixmap cache without loading the image plug-ins
//   (cacheStylePictures), when the window is shown or a direct child holding a group box is.
// What the window shows and does is left to the subclass.
namespace platform {

class AutoScrollArea;

class Form : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(QPoint designedPosition READ designedPosition WRITE setDesignedPosition)
    Q_PROPERTY(int designedLineHeight READ designedLineHeight WRITE setDesignedLineHeight)
    Q_PROPERTY(bool fontMerging READ fontMerging WRITE setFontMerging)
public:
    explicit Form(QWidget *parent = nullptr);

    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);

    // The outer top-left corner on the screen, as designed.
    QPoint designedPosition() const { return designedPosition_; }
    void setDesignedPosition(QPoint position) { designedPosition_ = position; }

    // The line height of the window font at 96 dots per inch, as designed (0: do not scale).
    int designedLineHeight() const { return designedLineHeight_; }
    void setDesignedLineHeight(int height) { designedLineHeight_ = height; }

    // Whether the window's own font, and with it every font it passes on, merges fallback fonts.
    bool fontMerging() const;
    void setFontMerging(bool on);

    // The factor by which the window was scaled when it was loaded.
    double scaleFactor() const { return scaleFactor_; }

    // Completes loading after the description has been applied: scales, sizes and places the
    // window.
    void finishLoading();

signals:
    void activated();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &controlsHolder();
    void fitToChildren();
    void takeSize(QSize fitted);
    QSize sizeWithin(QSize fitted, QSize room) const;
    void setScrollBars(Qt::ScrollBarPolicy policy);
    void showFocusWhenDone();
    void followRoom();
    void cutToRoom();
    void keepOnScreen();
    void prepareToDraw(QWidget &shown);
    void raiseActivated();
    void watchTextFields();

    bool autoSize_ = false;
    bool loaded_ = false;
    bool fitting_ = false;
    bool activatedOnce_ = false;
    bool textFieldsWatched_ = false;
    bool stylePicturesCached_ = false;
    bool showingFocus_ = false;
    QPoint designedPosition_;
    int designedLineHeight_ = 0;
    double scaleFactor_ = 1.0;
    FormPlacement placement_;
    QPointer<AutoScrollArea> scrollArea_; // the client area, where it scrolls the controls
    QSize fitted_;                        // the controls' box at the last fit
    QSize room_;                          // the room on the screen at the last fit
    QSize designedSize_;                  // the size as loaded, scaled, where not auto-size
    QSize cutSize_;                       // the size last cut to the room, where not auto-size
};

} // namespace platform
