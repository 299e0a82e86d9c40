#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QQuickItem>
#include <QSizeF>

namespace folivo {

// Places its children in rows that wrap at its width (or columns that wrap at its height), like words in a
// text; a full line can be spread to the whole width. Its implicit height is the content's height.
class FlowLayoutGroup : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QSizeF cellSize READ CellSize WRITE SetCellSize NOTIFY layoutChanged)
    Q_PROPERTY(QSizeF spacing READ Spacing WRITE SetSpacing NOTIFY layoutChanged)
    Q_PROPERTY(bool horizontal READ Horizontal WRITE SetHorizontal NOTIFY layoutChanged)
    Q_PROPERTY(bool forceExpand READ ForceExpand WRITE SetForceExpand NOTIFY layoutChanged)
    Q_PROPERTY(bool forceExpandLastLine READ ForceExpandLastLine WRITE SetForceExpandLastLine NOTIFY layoutChanged)
    Q_PROPERTY(double leftPadding MEMBER _left NOTIFY layoutChanged)
    Q_PROPERTY(double rightPadding MEMBER _right NOTIFY layoutChanged)
    Q_PROPERTY(double topPadding MEMBER _top NOTIFY layoutChanged)
    Q_PROPERTY(double bottomPadding MEMBER _bottom NOTIFY layoutChanged)
    Q_PROPERTY(double preferredHeight READ PreferredHeight NOTIFY contentHeightChanged)
    Q_PROPERTY(double minHeight READ MinHeight NOTIFY contentHeightChanged)
public:
    explicit FlowLayoutGroup(QQuickItem* parent = nullptr);

    QSizeF CellSize() const { return _cellSize; }
    void SetCellSize(QSizeF size);
    QSizeF Spacing() const { return _spacing; }
    void SetSpacing(QSizeF spacing);
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool horizontal);
    bool ForceExpand() const { return _forceExpand; }
    void SetForceExpand(bool expand);
    bool ForceExpandLastLine() const { return _forceExpandLastLine; }
    void SetForceExpandLastLine(bool expand);
    double PreferredHeight() const { return _preferredHeight; }
    double MinHeight() const { return _minHeight; }
    // The minimum and preferred widths a parent layout asks for.
    double MinimumWidth() const;
    double PreferredWidth() const;

    // Lays the children out now.
    Q_INVOKABLE void UpdateLayout();
    // The gap between the children of a spread line of `itemCount` children that fill `currentFill` with their
    // spacings; a line of one child has no gap (0).
    static double GetExpandDistance(int itemCount, double currentFill, double usableMaxSize, double spacing);

signals:
    void layoutChanged();
    void contentHeightChanged();

protected:
    void updatePolish() override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    QList<QQuickItem*> Children() const;
    void Changed();
    void Spread(const QList<QQuickItem*>& line, double usable, double start, double fill, double spacing, bool alongX);

    QSizeF _cellSize{100, 100};
    QSizeF _spacing{0, 0};
    bool _horizontal = true;
    bool _forceExpand = true;
    bool _forceExpandLastLine = true;
    double _left = 0;
    double _right = 0;
    double _top = 0;
    double _bottom = 0;
    double _preferredHeight = 0;
    double _minHeight = 0;
};

}  // namespace folivo
