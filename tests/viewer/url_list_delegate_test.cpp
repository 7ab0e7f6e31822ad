// How the address box's drop-down draws its entries.
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QtTest>

#include "platform/qt/qt_color.h"
#include "viewer/ui/url_list_delegate.h"

using namespace lrv;

class UrlListDelegateTest : public QObject {
  Q_OBJECT
 private slots:
  // No highlight bar: the selected row keeps the window colour and shows
  // its text in the lightened highlight colour.
  void rowsOnTheWindowColourTheSelectedTextLightened() {
    QStandardItemModel model;
    model.appendRow(new QStandardItem(QStringLiteral("WWWW")));
    UrlListDelegate delegate;
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(240, 240, 240));
    palette.setColor(QPalette::WindowText, QColor(0, 0, 0));
    palette.setColor(QPalette::Highlight, QColor(0, 80, 160));
    // Both passes use the same palette, so State_Selected is the only difference; the expected
    // text colour is black when unselected and Lightened(highlight, 10) when selected.
    for (const bool selected : {false, true}) {
      QStyleOptionViewItem option;
      option.rect = QRect(0, 0, 200, 16);
      option.palette = palette;
      option.font.setPixelSize(12);
      option.font.setStyleStrategy(QFont::NoAntialias);  // text pixels in the pen's colour
      if (selected) option.state |= QStyle::State_Selected;
      QImage image(200, 16, QImage::Format_RGB32);
      // Any pixel the delegate leaves unpainted stays magenta and fails the window-colour
      // comparison, so the whole 200×16 row must be filled.
      image.fill(Qt::magenta);
      {
        // The painter lives in its own block so that painting ends before the pixels are read
        // back.
        QPainter painter(&image);
        delegate.paint(&painter, option, model.index(0, 0));
      }
      const QColor window(240, 240, 240);
      const QColor text = selected ? Lightened(QColor(0, 80, 160), 10) : QColor(0, 0, 0);
      int textPixels = 0;
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 200; ++x) {
          const QColor pixel = image.pixelColor(x, y);
          // Every pixel must be exactly the text colour or exactly the window colour; nothing else
          // may appear.
          if (pixel == text) {
            ++textPixels;
            // Text pixels may only appear from x = 3 and y = 1 onward.
            QVERIFY2(x >= 3 && y >= 1, "the text starts 3 pixels in and 1 down");
          } else {
            QCOMPARE(pixel, window);
          }
        }
      QVERIFY(textPixels > 0);
      // The size hint's height must equal the 16-pixel row height the test painted into.
      QCOMPARE(delegate.sizeHint(option, model.index(0, 0)).height(), 16);
    }
  }
};

QTEST_MAIN(UrlListDelegateTest)
#include "url_list_delegate_test.moc"
