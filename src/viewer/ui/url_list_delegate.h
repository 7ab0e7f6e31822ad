#pragma once
// cbUrlsDrawItem: how the address box's drop-down draws its entries.
#include <QStyledItemDelegate>

namespace lrv {

// Every row on the window colour, the selected one too; its text in the
// highlight colour lightened by 10 % instead of a highlight bar. Rows are
// 16 pixels high, the text 3 pixels in and 1 pixel down.
class UrlListDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace lrv
