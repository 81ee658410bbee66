#pragma once
// A picture drawn from a vector source in the resources. It is rendered at the screen's pixel
// ratio, so it stays sharp on high-DPI screens; transparent parts of the source show what lies below.

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace velmo {

class TPictureBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString source READ Source WRITE SetSource)
public:
    explicit TPictureBox(QWidget* parent = nullptr);

    QString Source() const { return source; }
    // Sets the picture; the box keeps its size (SizeToPicture makes it the picture's own).
    void SetSource(const QString& resource);
    // Resizes the box to the picture's natural size.
    void SizeToPicture();
    QSize PictureSize() const;

    // The picture rendered at a size and pixel ratio.
    static QPixmap Render(const QString& resource, QSize size, qreal pixelRatio);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString source;
    QPixmap cache;
};

} // namespace velmo
