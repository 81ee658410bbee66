#pragma once
// A filled rectangle or circle with an optional one-pixel outline, as the window's red steps and
// the bars of the menu buttons use. Outside a circle the shape is transparent.

#include <QColor>
#include <QWidget>

namespace velmo {

class TShape : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor fillColor READ FillColor WRITE SetFillColor)
    Q_PROPERTY(bool circle READ Circle WRITE SetCircle)
    Q_PROPERTY(bool outline READ Outline WRITE SetOutline)
public:
    explicit TShape(QWidget* parent = nullptr);

    QColor FillColor() const { return fill; }
    void SetFillColor(const QColor& color);
    bool Circle() const { return circle; }
    void SetCircle(bool on);
    bool Outline() const { return outline; }
    void SetOutline(bool on);
    QColor OutlineColor() const { return pen; }
    void SetOutlineColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill = Qt::white;
    QColor pen = Qt::black;
    bool circle = false;
    bool outline = true;
};

} // namespace velmo
