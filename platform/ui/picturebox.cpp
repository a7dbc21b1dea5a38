// PictureBox: backing image, user scale, drawing calls and mouse reports.
#include "picturebox.h"

#include "palette.h"
#include "screen.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform {

namespace {

// Inches per metre, for the image's resolution.
constexpr double kInchesPerMetre = 39.37007874015748;

int buttonCode(Qt::MouseButtons buttons) {
    int code = 0;
    if (buttons & Qt::LeftButton)
        code |= PictureBox::kLeftButton;
    if (buttons & Qt::RightButton)
        code |= PictureBox::kRightButton;
    if (buttons & Qt::MiddleButton)
        code |= PictureBox::kMiddleButton;
    return code;
}

int shiftCode(Qt::KeyboardModifiers modifiers) {
    int code = 0;
    if (modifiers & Qt::ShiftModifier)
        code |= PictureBox::kShiftKey;
    if (modifiers & Qt::ControlModifier)
        code |= PictureBox::kCtrlKey;
    if (modifiers & Qt::AltModifier)
        code |= PictureBox::kAltKey;
    return code;
}

// The nearest whole pixel, halves away from zero (as std::lround, without its call: a redraw rounds
// every end of every segment). Coordinates far outside the box are clamped so that the conversion to
// int stays defined.
int nearestPixel(double v) {
    constexpr double kLimit = 1.0e6;
    if (!(v > -kLimit && v < kLimit)) {
        v = std::clamp(v, -kLimit, kLimit);
        if (std::isnan(v))
            return static_cast<int>(std::lround(v));
    }
    const auto whole = static_cast<int>(v);
    // Exact: v and its whole part lie less than one apart and within 2^52.
    const double rest = v - whole;
    return rest >= 0.5 ? whole + 1 : rest <= -0.5 ? whole - 1 : whole;
}

// Sets a painter up for a pen of the colour, width (pixels) and draw mode.
void setUpPen(QPainter& p, const QColor& color, int width, PictureBox::DrawMode mode) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    // Lines leave out their last pixel, so that a chain of lines drawn in invert mode has no gaps.
    QPen pen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    if (width == 1)
        pen.setCosmetic(true);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    if (mode == PictureBox::DrawMode::invert)
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
}

} // namespace

// The pixels of the short lines of a one-pixel pen in one draw mode, relative to a line's start. The
// painter draws such a line in whole pixels, and away from the image's edges nothing clips it: the
// line covers the same pixels wherever it lies. So each shape is drawn once through a painter on a
// scratch image and read back; where the painter's picture of a line is not a plain set of pixels
// near it, the line stays with the painter.
class PictureBox::LineShapes {
  public:
    // Longest reach of a short line along either axis (pixels).
    static constexpr int kReach = 16;
    // Pixels between a line drawn directly and the image's edges.
    static constexpr int kMargin = 3;

    struct Shape {
        enum class State : std::uint8_t { unknown, direct, painter };
        State state = State::unknown;
        std::uint8_t count = 0;
        // Offsets (x, y) of the pixels from the line's start.
        std::array<std::array<std::int8_t, 2>, 2 * kReach + 2> pixels{};
    };

    explicit LineShapes(DrawMode mode)
        : scratch_(kSide, kSide, QImage::Format_RGB32), bits_(scratch_.bits()),
          shapes_(static_cast<std::size_t>((2 * kReach + 1) * (2 * kReach + 1))) {
        scratch_.fill(kBackground);
        painter_.begin(&scratch_);
        setUpPen(painter_, QColor(kInk), 1, mode);
    }

    // The shape of the line from (0, 0) to (dx, dy), both within kReach; nullptr where only the
    // painter draws it.
    const Shape* shape(int dx, int dy) {
        Shape& s = shapes_[static_cast<std::size_t>((dy + kReach) * (2 * kReach + 1) + dx + kReach)];
        if (s.state == Shape::State::unknown)
            record(s, dx, dy);
        return s.state == Shape::State::direct ? &s : nullptr;
    }

  private:
    // Scratch side (pixels) and the line's start on it: a margin all round the longest lines.
    static constexpr int kStart = kReach + kMargin;
    static constexpr int kSide = 2 * kStart + 1;
    static constexpr QRgb kBackground = 0xFF000000;
    static constexpr QRgb kInk = 0xFFFFFFFF;

    // Draws the line from the start to (dx, dy) on the scratch image and reads its pixels back
    // (taking them off again).
    void record(Shape& s, int dx, int dy);

    QImage scratch_;
    uchar* bits_;
    QPainter painter_;
    std::vector<Shape> shapes_;
};

void PictureBox::LineShapes::record(Shape& s, int dx, int dy) {
    painter_.drawLine(QPoint(kStart, kStart), QPoint(kStart + dx, kStart + dy));
    s.state = Shape::State::direct;
    const qsizetype stride = scratch_.bytesPerLine() / 4;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            QRgb& pixel = reinterpret_cast<QRgb*>(bits_)[y * stride + x];
            if (pixel == kBackground)
                continue;
            const int ox = x - kStart, oy = y - kStart;
            // Only whole pixels of the ink within one pixel of the line's box.
            const bool near = ox >= std::min(0, dx) - 1 && ox <= std::max(0, dx) + 1 &&
                              oy >= std::min(0, dy) - 1 && oy <= std::max(0, dy) + 1;
            if (pixel != kInk || !near || s.count == s.pixels.size())
                s.state = Shape::State::painter;
            else
                s.pixels[s.count++] = {static_cast<std::int8_t>(ox), static_cast<std::int8_t>(oy)};
            pixel = kBackground;
        }
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    font_.setPointSizeF(8.0);
    // Text in pure palette colours, as every other drawing call.
    font_.setStyleStrategy(QFont::NoAntialias);
    fitImageToBox();
}

PictureBox::~PictureBox() = default;

PictureBox::Batch::Batch(PictureBox& box) : box_(box) {
    ++box_.batchDepth_;
}

PictureBox::Batch::~Batch() {
    if (--box_.batchDepth_ > 0)
        return;
    box_.endBatchPainters();
    if (box_.drawnInBatch_)
        box_.update();
    box_.drawnInBatch_ = false;
}

void PictureBox::setScale(double left, double top, double width, double height) {
    scaleLeft_ = left;
    scaleTop_ = top;
    if (width != 0.0)
        scaleWidth_ = width;
    if (height != 0.0)
        scaleHeight_ = height;
}

void PictureBox::setForeColor(int paletteNumber) {
    foreColor_ = paletteNumber & 0x0F;
}

void PictureBox::setBackColor(const QColor& color) {
    backColor_ = color;
}

void PictureBox::setDrawWidth(int pixels) {
    drawWidth_ = std::max(1, pixels);
}

void PictureBox::setFontName(const QString& family) {
    font_.setFamily(family);
}

void PictureBox::setFontSize(double points) {
    if (points > 0.0)
        font_.setPointSizeF(points);
}

void PictureBox::setFontBold(bool bold) {
    font_.setBold(bold);
}

const QImage& PictureBox::image() const {
    endBatchPainters();
    fitImageToBox();
    return image_;
}

void PictureBox::clear() {
    endBatchPainters();
    fitImageToBox();
    image_.fill(backColor_);
    update();
}

template <typename Figure>
void PictureBox::draw(int color, const Figure& figure) {
    if (batchDepth_ > 0) {
        PenPainter& p = batchPainter(color);
        figure(*p.painter, p.rgb);
        drawnInBatch_ = true;
        return;
    }
    QColor c = colorOf(color);
    fitImageToBox();
    QPainter p(&image_);
    setUp(p, c);
    figure(p, c);
    p.end();
    update();
}

void PictureBox::line(double x1, double y1, double x2, double y2, int color) {
    if (batchDepth_ > 0) {
        const PenPainter& p = batchPainter(color);
        const QPoint a = pixelAt(x1, y1), b = pixelAt(x2, y2);
        if (p.shapes == nullptr || !drawShortLine(p, a, b))
            p.painter->drawLine(a, b);
        drawnInBatch_ = true;
        return;
    }
    draw(color, [&](QPainter& p, const QColor&) { p.drawLine(pixelAt(x1, y1), pixelAt(x2, y2)); });
}

void PictureBox::box(double x1, double y1, double x2, double y2, int color) {
    draw(color, [&](QPainter& p, const QColor&) {
        QRect r = QRect(pixelAt(x1, y1), pixelAt(x2, y2)).normalized();
        p.drawRect(r.x(), r.y(), r.width() - 1, r.height() - 1);
    });
}

void PictureBox::filledBox(double x1, double y1, double x2, double y2, int color) {
    draw(color, [&](QPainter& p, const QColor& c) {
        p.fillRect(QRect(pixelAt(x1, y1), pixelAt(x2, y2)).normalized(), c);
    });
}

void PictureBox::point(double x, double y, int color) {
    draw(color, [&](QPainter& p, const QColor&) { p.drawPoint(pixelAt(x, y)); });
}

void PictureBox::circle(double cx, double cy, double radius, int color) {
    draw(color, [&](QPainter& p, const QColor&) {
        double r = std::abs(radius) * width() / scaleWidth_;
        p.drawEllipse(QPointF(pixelAt(cx, cy)), r, r);
    });
}

void PictureBox::text(double x, double y, const QString& s, int color) {
    draw(color, [&](QPainter& p, const QColor&) {
        p.setFont(font_);
        QPoint topLeft = pixelAt(x, y);
        p.drawText(topLeft + QPoint(0, p.fontMetrics().ascent()), s);
    });
}

void PictureBox::setImage(const QImage& picture) {
    if (picture.isNull()) {
        clear();
        return;
    }
    endBatchPainters();
    fitImageToBox();
    QPainter p(&image_);
    p.drawImage(image_.rect(), picture);
    p.end();
    update();
}

QPointF PictureBox::toPixels(double x, double y) const {
    return QPointF((x - scaleLeft_) * width() / scaleWidth_, (y - scaleTop_) * height() / scaleHeight_);
}

QPointF PictureBox::toScale(const QPointF& pixels) const {
    double w = std::max(1, width());
    double h = std::max(1, height());
    return QPointF(scaleLeft_ + pixels.x() * scaleWidth_ / w, scaleTop_ + pixels.y() * scaleHeight_ / h);
}

QPoint PictureBox::pixelAt(double x, double y) const {
    QPointF p = toPixels(x, y);
    return QPoint(nearestPixel(p.x()), nearestPixel(p.y()));
}

QColor PictureBox::colorOf(int color) const {
    return paletteColor(color == kForeColor ? foreColor_ : color);
}

void PictureBox::setUp(QPainter& p, const QColor& color) const {
    setUpPen(p, color, drawWidth_, drawMode_);
}

PictureBox::PenPainter& PictureBox::batchPainter(int color) {
    const int number = (color == kForeColor ? foreColor_ : color) & 0x0F;
    const auto fits = [&](const PenPainter& p) {
        return p.color == number && p.width == drawWidth_ && p.mode == drawMode_;
    };
    // The painters exist only while the image keeps its size.
    const std::size_t last = penOfColor_[static_cast<std::size_t>(number)];
    if (last < penPainters_.size() && fits(penPainters_[last]) && penPainters_[last].imageWidth == width() &&
        penPainters_[last].imageHeight == height())
        return penPainters_[last];
    fitImageToBox();
    for (std::size_t i = 0; i < penPainters_.size(); ++i)
        if (fits(penPainters_[i])) {
            penOfColor_[static_cast<std::size_t>(number)] = i;
            return penPainters_[i];
        }
    // bits() leaves the image the only owner of its pixels, which the views then share.
    uchar* const bits = image_.bits();
    auto view = std::make_unique<QImage>(bits, image_.width(), image_.height(), image_.bytesPerLine(),
                                         image_.format());
    view->setDotsPerMeterX(image_.dotsPerMeterX());
    view->setDotsPerMeterY(image_.dotsPerMeterY());
    view->setDevicePixelRatio(image_.devicePixelRatio());
    auto painter = std::make_unique<QPainter>(view.get());
    const QColor rgb = colorOf(number);
    setUp(*painter, rgb);
    penPainters_.push_back({number, rgb, drawWidth_, drawMode_, std::move(view), std::move(painter)});
    penOfColor_[static_cast<std::size_t>(number)] = penPainters_.size() - 1;
    PenPainter& p = penPainters_.back();
    p.imageWidth = image_.width();
    p.imageHeight = image_.height();
    // Direct writing needs pixels of 32 bits, one to a unit of the painter.
    if (image_.format() == QImage::Format_RGB32 && image_.devicePixelRatio() == 1.0) {
        p.pixels = reinterpret_cast<std::uint32_t*>(bits);
        p.stride = image_.bytesPerLine() / 4;
        setUpShortLines(p);
    }
    return p;
}

void PictureBox::setUpShortLines(PenPainter& p) {
    if (p.width != 1)
        return;
    std::unique_ptr<LineShapes>& shapes = lineShapes_[p.mode == DrawMode::invert ? 1 : 0];
    if (!shapes)
        shapes = std::make_unique<LineShapes>(p.mode);
    // The pen's value: a short line through a painter in the pen over two backgrounds gives one value
    // (normal) or flips the same bits (invert) at every pixel of its shape, and leaves the rest.
    const QPoint start(3, 3), end(5, 4);
    const LineShapes::Shape* probe = shapes->shape(end.x() - start.x(), end.y() - start.y());
    if (probe == nullptr || probe->count == 0)
        return;
    std::optional<std::uint32_t> ink;
    for (const QRgb background : {0xFF000000u, 0xFF5A3C96u}) {
        QImage trial(8, 8, QImage::Format_RGB32);
        trial.fill(background);
        QPainter painter(&trial);
        setUpPen(painter, p.rgb, p.width, p.mode);
        painter.drawLine(start, end);
        painter.end();
        for (int y = 0; y < trial.height(); ++y)
            for (int x = 0; x < trial.width(); ++x) {
                const QRgb pixel = trial.pixel(x, y);
                const std::array<std::int8_t, 2> offset{static_cast<std::int8_t>(x - start.x()),
                                                        static_cast<std::int8_t>(y - start.y())};
                const auto last = probe->pixels.begin() + probe->count;
                if (std::find(probe->pixels.begin(), last, offset) == last) {
                    if (pixel != background)
                        return;
                    continue;
                }
                const std::uint32_t value = p.mode == DrawMode::invert ? pixel ^ background : pixel;
                if (ink && *ink != value)
                    return;
                ink = value;
            }
    }
    p.ink = *ink;
    p.shapes = shapes.get();
}

bool PictureBox::drawShortLine(const PenPainter& p, QPoint a, QPoint b) {
    constexpr int reach = LineShapes::kReach, margin = LineShapes::kMargin;
    const int dx = b.x() - a.x(), dy = b.y() - a.y();
    if (dx < -reach || dx > reach || dy < -reach || dy > reach)
        return false;
    if (std::min(a.x(), b.x()) < margin || std::max(a.x(), b.x()) >= p.imageWidth - margin ||
        std::min(a.y(), b.y()) < margin || std::max(a.y(), b.y()) >= p.imageHeight - margin)
        return false;
    const LineShapes::Shape* shape = p.shapes->shape(dx, dy);
    if (shape == nullptr)
        return false;
    std::uint32_t* const start = p.pixels + a.y() * p.stride + a.x();
    const auto end = shape->pixels.begin() + shape->count;
    if (p.mode == DrawMode::invert)
        for (auto o = shape->pixels.begin(); o != end; ++o)
            start[(*o)[1] * p.stride + (*o)[0]] ^= p.ink;
    else
        for (auto o = shape->pixels.begin(); o != end; ++o)
            start[(*o)[1] * p.stride + (*o)[0]] = p.ink;
    return true;
}

void PictureBox::endBatchPainters() const {
    // Each painter ends before its view goes.
    for (PenPainter& p : penPainters_)
        p.painter.reset();
    penPainters_.clear();
}

void PictureBox::fitImageToBox() const {
    QSize size(std::max(1, width()), std::max(1, height()));
    if (image_.size() == size)
        return;
    endBatchPainters();
    QImage resized(size, QImage::Format_RGB32);
    int dotsPerMetre = static_cast<int>(std::lround(screenResolution() * kInchesPerMetre));
    resized.setDotsPerMeterX(dotsPerMetre);
    resized.setDotsPerMeterY(dotsPerMetre);
    resized.fill(backColor_);
    if (!image_.isNull()) {
        QPainter p(&resized);
        p.drawImage(0, 0, image_);
    }
    image_ = resized;
}

void PictureBox::paintEvent(QPaintEvent*) {
    endBatchPainters();
    fitImageToBox();
    QPainter p(this);
    p.drawImage(0, 0, image_);
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    fitImageToBox();
    QWidget::resizeEvent(event);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    QPointF at = toScale(event->position());
    emit mouseDown(buttonCode(event->button()), shiftCode(event->modifiers()), at.x(), at.y());
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    QPointF at = toScale(event->position());
    emit mouseMove(buttonCode(event->buttons()), shiftCode(event->modifiers()), at.x(), at.y());
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    QPointF at = toScale(event->position());
    emit mouseUp(buttonCode(event->button()), shiftCode(event->modifiers()), at.x(), at.y());
}

void PictureBox::wheelEvent(QWheelEvent* event) {
    QPointF at = toScale(event->position());
    emit wheel(event->angleDelta().y(), shiftCode(event->modifiers()), at.x(), at.y());
    event->accept();
}

} // namespace platform
