// PictureBox: a drawing box that keeps its picture in a backing image and draws in user scale units
// (640 x 480 by default, x to the right, y downwards). Drawing calls land in the image at once;
// painting only shows the image. Mouse buttons, moves and the wheel are reported in scale units.
#pragma once

#include "palette.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QPainter;

namespace platform {

class PictureBox : public QWidget {
    Q_OBJECT

  public:
    enum class DrawMode { normal, invert };

    // Button codes of the mouse reports (combined as bits while moving).
    static constexpr int kLeftButton = 1;
    static constexpr int kRightButton = 2;
    static constexpr int kMiddleButton = 4;
    // Shift-state bits of the mouse reports.
    static constexpr int kShiftKey = 1;
    static constexpr int kCtrlKey = 2;
    static constexpr int kAltKey = 4;
    // Colour argument of the drawing calls that means "the foreground colour".
    static constexpr int kForeColor = -1;

    explicit PictureBox(QWidget* parent = nullptr);
    ~PictureBox() override;

    // Draws the calls made during its life (a whole redraw) without setting up a painter for each,
    // and shows the box once at its end. The picture is the one the calls draw one by one; reading
    // it meanwhile shows what is drawn so far. Batches may nest.
    class Batch {
      public:
        explicit Batch(PictureBox& box);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        PictureBox& box_;
    };

    // User scale: the box's full width and height in scale units, with the given top-left corner.
    void setScale(double width, double height) { setScale(0.0, 0.0, width, height); }
    void setScale(double left, double top, double width, double height);
    double scaleLeft() const { return scaleLeft_; }
    double scaleTop() const { return scaleTop_; }
    double scaleWidth() const { return scaleWidth_; }
    double scaleHeight() const { return scaleHeight_; }

    void setForeColor(int paletteNumber);
    int foreColor() const { return foreColor_; }
    void setBackColor(const QColor& color);
    QColor backColor() const { return backColor_; }
    // Pen width in pixels (at least 1).
    void setDrawWidth(int pixels);
    int drawWidth() const { return drawWidth_; }
    void setDrawMode(DrawMode mode) { drawMode_ = mode; }
    DrawMode drawMode() const { return drawMode_; }
    void setFontName(const QString& family);
    void setFontSize(double points);
    void setFontBold(bool bold);
    QFont drawingFont() const { return font_; }

    // Fills the whole picture with the background colour.
    void clear();
    // Every call takes scale units; `color` is a palette number or kForeColor.
    void line(double x1, double y1, double x2, double y2, int color = kForeColor);
    void box(double x1, double y1, double x2, double y2, int color = kForeColor);
    void filledBox(double x1, double y1, double x2, double y2, int color = kForeColor);
    void point(double x, double y, int color = kForeColor);
    // A full circle; the radius is measured in horizontal scale units.
    void circle(double cx, double cy, double radius, int color = kForeColor);
    // Text whose top-left corner lies at (x, y), in the drawing font.
    void text(double x, double y, const QString& s, int color = kForeColor);

    // The picture as it stands (one image pixel per screen pixel of the box).
    const QImage& image() const;
    // Replaces the picture by `picture`, scaled to the box.
    void setImage(const QImage& picture);

    // Conversions between scale units and pixels of the box.
    QPointF toPixels(double x, double y) const;
    QPointF toScale(const QPointF& pixels) const;

  signals:
    void mouseDown(int button, int shift, double x, double y);
    void mouseMove(int button, int shift, double x, double y);
    void mouseUp(int button, int shift, double x, double y);
    // rotation: +120 per notch turned away from the user, -120 towards him.
    void wheel(int rotation, int shift, double x, double y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    class LineShapes;
    // A batch paints with one painter for each pen it meets, each over its own view of the image's
    // pixels: a change of colour then costs no change of pen. Every call has put its pixels into the
    // image when it returns, so the calls land in their order whichever painter makes them.
    struct PenPainter {
        int color;
        QColor rgb;
        int width;
        DrawMode mode;
        std::unique_ptr<QImage> view;
        std::unique_ptr<QPainter> painter;
        // The image's size when the painter began (the painters end when it changes).
        int imageWidth = 0;
        int imageHeight = 0;
        // Short lines of a one-pixel pen go straight into the image's pixels (`pixels` with `stride`
        // pixels a row): the painter's pixel value (normal) or the bits it flips (invert) at the
        // pixels of the shape. No shapes: every line goes through the painter.
        LineShapes* shapes = nullptr;
        std::uint32_t ink = 0;
        std::uint32_t* pixels = nullptr;
        qsizetype stride = 0;
    };

    // Runs `figure(painter, colour)` on a painter over the image, set up for the draw mode, width
    // and colour.
    template <typename Figure>
    void draw(int color, const Figure& figure);
    void setUp(QPainter& p, const QColor& color) const;
    // The batch's painter for the colour, the width and the draw mode.
    PenPainter& batchPainter(int color);
    // Ends the batch's painters, before anything but a drawing call uses the image.
    void endBatchPainters() const;
    // Sets the pen's direct writing of short lines up, where the painter's pixels allow it.
    void setUpShortLines(PenPainter& p);
    // Writes the line from a to b into the image as the pen's painter draws it; false (and nothing
    // written) where only the painter can draw it.
    static bool drawShortLine(const PenPainter& p, QPoint a, QPoint b);
    QPoint pixelAt(double x, double y) const;
    QColor colorOf(int color) const;
    // Brings the image to the box's size, keeping what it shows (a hidden box gets no resize
    // events, so every use of the image asks first).
    void fitImageToBox() const;

    mutable QImage image_;
    mutable std::vector<PenPainter> penPainters_;
    // The painter of each palette entry used last (an index into penPainters_).
    std::array<std::size_t, kPaletteSize> penOfColor_{};
    // The shapes of short lines, for each draw mode, kept from batch to batch.
    std::array<std::unique_ptr<LineShapes>, 2> lineShapes_;
    int batchDepth_ = 0;
    bool drawnInBatch_ = false;
    double scaleLeft_ = 0.0;
    double scaleTop_ = 0.0;
    double scaleWidth_ = 640.0;
    double scaleHeight_ = 480.0;
    int foreColor_ = 0;
    QColor backColor_ = Qt::white;
    int drawWidth_ = 1;
    DrawMode drawMode_ = DrawMode::normal;
    QFont font_;
};

} // namespace platform
