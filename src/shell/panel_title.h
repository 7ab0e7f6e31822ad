#pragma once
// The title strip of a left-panel page: a button at each end and the
// caption between them (the tree page and the results page have one each).

#include <QString>
#include <QStyle>

class QFrame;
class QToolButton;
class QWidget;

namespace lrv {

// A small flat button of a title strip.
QToolButton* TitleButton(QWidget* parent, const char* name, const QString& hint, QStyle::StandardPixmap icon);

// The strip named `name`, 20 pixels high: `left`, the caption, `right`.
QFrame* PanelTitleStrip(QWidget* parent, const char* name, QToolButton* left, const QString& caption,
                        QToolButton* right);

// The strip's usual right button: "Скрыть список статей".
QToolButton* HidePanelButton(QWidget* parent, const char* name);

}  // namespace lrv
