#pragma once

#include "platform/window/FormPlacement.h"
#include "platform/window/FormSizing.h"

#include <QPoint>
#include <QSize>
#include <QWidget>

// A top-level window loaded from a stored description, with the behaviour such a window has on
// the desktop platform the programs were designed for. Both programs' windows are forms.
// - Loading: once the description has been applied (finishLoading), the whole window is scaled
//   when the running font's line height differs from the designed one (another font, or another
//   screen density), and the window is placed at its designed position.
// - Size (FormSizing): kept at the designed size, or with auto-size at the box of the visible
//   controls; cut to the screen where the controls scroll.
// - Placement (FormPlacement): the window keeps its designed position where it fits the screen,
//   else it is moved onto it, when it is placed, shown (its frame is then known) and when it has
//   grown; a window the user moves is left where the user put it.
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

class Form : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(QPoint designedPosition READ designedPosition WRITE setDesignedPosition)
    Q_PROPERTY(int designedLineHeight READ designedLineHeight WRITE setDesignedLineHeight)
    Q_PROPERTY(bool fontMerging READ fontMerging WRITE setFontMerging)
public:
    explicit Form(QWidget *parent = nullptr);

    bool autoSize() const { return sizing_.autoSize(); }
    void setAutoSize(bool on) { sizing_.setAutoSize(on); }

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

    void setVisible(bool visible) override;

signals:
    void activated();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void keepOnScreen();
    void prepareToDraw(QWidget &shown);
    void raiseActivated();
    void watchTextFields();

    bool loaded_ = false;
    bool activatedOnce_ = false;
    bool textFieldsWatched_ = false;
    bool stylePicturesCached_ = false;
    QPoint designedPosition_;
    int designedLineHeight_ = 0;
    double scaleFactor_ = 1.0;
    FormPlacement placement_;
    FormSizing sizing_{*this, placement_};
};

} // namespace platform
