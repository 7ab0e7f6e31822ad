/*
 * Paints each entry of the address list as one top-aligned line of text on the window's background
 * colour, in rows a fixed 16 pixels high.
 */
#include "viewer/ui/url_list_delegate.h"

#include <QPainter>

#include "platform/qt/qt_color.h"

namespace lrv {

void UrlListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QPalette& palette = option.palette;
  painter->save();
  painter->fillRect(option.rect, palette.color(QPalette::Window));
  const bool selected = option.state.testFlag(QStyle::State_Selected);
  // A selected row differs only in text colour, the highlight lightened by 10, while the
  // background stays the window colour.
  painter->setPen(selected ? Lightened(palette.color(QPalette::Highlight), 10) : palette.color(QPalette::WindowText));
  painter->setFont(option.font);
  const QRect text = option.rect.adjusted(3, 1, 0, 0);
  painter->drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, index.data(Qt::DisplayRole).toString());
  painter->restore();
}

QSize UrlListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // Keeps the default width and fixes the height at 16 pixels.
  return {QStyledItemDelegate::sizeHint(option, index).width(), 16};
}

}  // namespace lrv
