#include "installer/qt/PictureBox.h"

#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

// The pictures are compiled into this static library; nothing else would pull them in. Their
// loader is declared outside any namespace, and so is called from outside one.
static void LoadPictures()
{
    static const bool loaded = [] {
        Q_INIT_RESOURCE(pictures);
        return true;
    }();
    (void)loaded;
}

namespace velmo {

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
    // Every button shows the same few pictures: each source is parsed for its size once.
    static QHash<QString, QSize> sizes;
    const auto known = sizes.constFind(source);
    if (known != sizes.constEnd())
        return *known;
    QSvgRenderer renderer(source);
    const QSize size = renderer.isValid() ? renderer.defaultSize() : QSize();
    sizes.insert(source, size);
    return size;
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
    // The lamps and frames of all buttons are the same pictures at the same size: render once.
    const QString key =
        QStringLiteral("%1|%2x%3|%4").arg(resource).arg(size.width()).arg(size.height()).arg(pixelRatio);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = QPixmap(size * pixelRatio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    if (renderer.isValid()) {
        QPainter painter(&pixmap);
        renderer.render(&painter);
    }
    pixmap.setDevicePixelRatio(pixelRatio);
    QPixmapCache::insert(key, pixmap);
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

} // namespace velmo
