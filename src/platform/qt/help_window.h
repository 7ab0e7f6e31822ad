#pragma once
// The program's help window over a compressed Qt help file: contents,
// index and full-text search on the left, the topic on the right, back and
// forward through the topics seen. It keeps its collection (the registered
// help file, the index and the search data) in a file of its own, which it
// builds from the help file when missing or older.

#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

class QAction;
class QHelpContentWidget;
class QHelpEngine;
class QHelpIndexWidget;
class QHelpSearchQueryWidget;
class QHelpSearchResultWidget;
class QLineEdit;
class QTabWidget;

namespace lrv {

// Shows pages out of the help file ("qthelp:" addresses).
class HelpBrowser : public QTextBrowser {
  Q_OBJECT
 public:
  HelpBrowser(QHelpEngine& engine, QWidget* parent);
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  QHelpEngine& engine_;
};

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  HelpWindow(const QString& helpFile, const QString& collectionFile, QWidget* parent = nullptr);

  // The topic of a help context (its keyword "context-<n>"); the contents
  // page for 0 and for numbers without a topic.
  QUrl TopicUrl(int helpContext) const;
  QUrl ContentsUrl() const;
  void ShowTopic(int helpContext);
  // Shows the window in front. Opened from a modal dialog it is modal
  // itself, so that it can be read and closed while the dialog waits.
  void Present();
  // Empty when the help file was read; otherwise the reason it was not.
  const QString& Problem() const { return problem_; }
  QHelpEngine& Engine() const { return *engine_; }

  QTabWidget* tabs;
  QHelpContentWidget* contents;
  QLineEdit* edIndex;
  QHelpIndexWidget* index;
  QHelpSearchQueryWidget* searchQuery;
  QHelpSearchResultWidget* searchResults;
  HelpBrowser* browser;
  QAction* acBack;
  QAction* acForward;
  QAction* acContents;

 private:
  QString RegisterHelpFile(const QString& helpFile, const QString& collectionFile);
  void Open(const QUrl& url);

  QHelpEngine* engine_ = nullptr;
  QString namespace_;
  QString problem_;
};

}  // namespace lrv
