/*
 * Looks up the main window's controls by their object names so tests can reach widgets the window
 * keeps private. Each accessor goes through Part, which stops the whole test run with qFatal when
 * the name is missing, so callers never get a null control. The one exception, pnStatusLargeImage,
 * finds its picture by position in a layout rather than by name.
 */
#pragma once
// The main window's controls by their object names, for tests that look
// at what the user sees. The window keeps them private; every control a
// test names here must exist.
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QProgressBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBar>
#include <QTreeView>
#include <QtTest>

#include "catalogue/ui/catalogue_tree.h"

namespace lrv::testing {

// Searches the whole child tree of the window for an object of type T with that exact name; a
// missing name or a control of another type is fatal rather than a null return.
template <class T>
T* Part(QObject& window, const char* name) {
  T* part = window.findChild<T*>(QString::fromLatin1(name));
  if (part == nullptr) qFatal("no control named %s", name);
  return part;
}

inline QComboBox* cbURLs(QObject& w) { return Part<QComboBox>(w, "cbURLs"); }
inline TCatalogueTree* tlMain(QObject& w) { return Part<TCatalogueTree>(w, "tlMain"); }
inline TCatalogueTree* tlSearch(QObject& w) { return Part<TCatalogueTree>(w, "tlSearch"); }
inline QLabel* pnCatsCount(QObject& w) { return Part<QLabel>(w, "pnCatsCount"); }
inline QLabel* pnSubCatsCount(QObject& w) { return Part<QLabel>(w, "pnSubCatsCount"); }
inline QLabel* pnArticlesCount(QObject& w) { return Part<QLabel>(w, "pnArticlesCount"); }
inline QLabel* pnStatusLarge(QObject& w) { return Part<QLabel>(w, "pnStatusLarge"); }
// The picture beside the large status field.
inline QLabel* pnStatusLargeImage(QObject& w) {
  // Found by position rather than by name: the first item in the layout of the status label's
  // parent; qobject_cast gives null if that item is not a QLabel.
  return qobject_cast<QLabel*>(pnStatusLarge(w)->parentWidget()->layout()->itemAt(0)->widget());
}
inline QProgressBar* pnProgress(QObject& w) { return Part<QProgressBar>(w, "pnProgress"); }
inline QStackedWidget* nbMain(QObject& w) { return Part<QStackedWidget>(w, "nbMain"); }
inline QWidget* pageMenu(QObject& w) { return Part<QWidget>(w, "Menu"); }
inline QWidget* pageSearch(QObject& w) { return Part<QWidget>(w, "Search"); }
inline QWidget* pnLeft(QObject& w) { return Part<QWidget>(w, "pnLeft"); }
inline QWidget* pnBrowser(QObject& w) { return Part<QWidget>(w, "pnBrowser"); }
inline QSplitter* Splitter(QObject& w) { return Part<QSplitter>(w, "Splitter"); }
inline QToolBar* tbNavigation(QObject& w) { return Part<QToolBar>(w, "tbNavigation"); }
inline QToolBar* tbAddress(QObject& w) { return Part<QToolBar>(w, "tbAddress"); }
// The accessor's name and the object name differ: the menu is looked up as pmTreeList.
inline QMenu* TreeContextMenu(QObject& w) { return Part<QMenu>(w, "pmTreeList"); }

}  // namespace lrv::testing
