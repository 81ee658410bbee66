/*
 * Draws an SVG resource scaled to the widget's size and keeps the rendered pixmap until the
 * source, the size or the device pixel ratio changes. SetSource drops the pixmap and asks for a
 * repaint, and paintEvent renders again when the kept one no longer fits.
 */
#include "installer/qt/uPictureBox.h"

#include <QPainter>
#include <QSvgRenderer>

// The pictures are compiled into this static library; nothing else would pull them in.
static void LoadPictures()
{
    static const bool loaded = [] {
        Q_INIT_RESOURCE(pictures);
        return true;
    }();
    (void)loaded;
}

TPictureBox::TPictureBox(QWidget* parent) : QWidget(parent)
{
    LoadPictures();
    setAttribute(Qt::WA_NoSystemBackground);
}

void TPictureBox::SetSource(const QString& resource)
{
    source = resource;
    cache = QPixmap();
    update();
}

QSize TPictureBox::PictureSize() const
{
    QSvgRenderer renderer(source);
    return renderer.isValid() ? renderer.defaultSize() : QSize();
}

void TPictureBox::SizeToPicture()
{
    const QSize natural = PictureSize();
    if (natural.isValid())
        resize(natural);
}

QPixmap TPictureBox::Render(const QString& resource, QSize size, qreal pixelRatio)
{
    LoadPictures();
    // The pixmap is made in device pixels: a size of 100 x 50 at ratio 1.5 gives 150 x 75, and the
    // ratio set after painting makes it draw as 100 x 50 again.
    QPixmap pixmap(size * pixelRatio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    if (renderer.isValid()) {
        QPainter painter(&pixmap);
        renderer.render(&painter);
    }
    pixmap.setDevicePixelRatio(pixelRatio);
    return pixmap;
}

void TPictureBox::paintEvent(QPaintEvent*)
{
    if (source.isEmpty())
        return;
    const qreal ratio = devicePixelRatioF();
    if (cache.isNull() || cache.deviceIndependentSize().toSize() != size() || cache.devicePixelRatio() != ratio)
        cache = Render(source, size(), ratio);
    QPainter painter(this);
    painter.drawPixmap(0, 0, cache);
}
