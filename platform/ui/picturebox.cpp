// PictureBox: backing image, user scale, drawing calls and mouse reports.
#include "picturebox.h"

#include "palette.h"
#include "screen.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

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

} // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    font_.setPointSizeF(8.0);
    // Text in pure palette colours, as every other drawing call.
    font_.setStyleStrategy(QFont::NoAntialias);
    fitImageToBox();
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
    fitImageToBox();
    return image_;
}

void PictureBox::clear() {
    fitImageToBox();
    image_.fill(backColor_);
    update();
}

void PictureBox::line(double x1, double y1, double x2, double y2, int color) {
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
    // Coordinates far outside the box are clamped so that the conversion to int stays defined.
    constexpr double kLimit = 1.0e6;
    return QPoint(static_cast<int>(std::lround(std::clamp(p.x(), -kLimit, kLimit))),
                  static_cast<int>(std::lround(std::clamp(p.y(), -kLimit, kLimit))));
}

QColor PictureBox::colorOf(int color) const {
    return paletteColor(color == kForeColor ? foreColor_ : color);
}

void PictureBox::draw(int color, const std::function<void(QPainter&, const QColor&)>& figure) {
    QColor c = colorOf(color);
    fitImageToBox();
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    // Lines leave out their last pixel, so that a chain of lines drawn in invert mode has no gaps.
    QPen pen(c, drawWidth_, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    if (drawWidth_ == 1)
        pen.setCosmetic(true);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    if (drawMode_ == DrawMode::invert)
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    figure(p, c);
    p.end();
    update();
}

void PictureBox::fitImageToBox() const {
    QSize size(std::max(1, width()), std::max(1, height()));
    if (image_.size() == size)
        return;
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
