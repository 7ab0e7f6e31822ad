/*
 * HelpWindow first brings the collection file in step with the help file (RegisterHelpFile), then
 * opens a QHelpEngine over it. Qt's contents, index and search widgets are laid out beside a
 * HelpBrowser that reads qthelp pages from the same engine. Every navigation goes through Open,
 * which does nothing once problem_ holds a reason, so a broken help file shows only the
 * explanatory text. The collection keeps a stamp of the help file's size and modification time,
 * and a mismatch forces a fresh registration. Present adapts the window's modality to any active
 * modal dialog before showing it.
 */
#include "platform/qt/help_window.h"
#include "platform/qt/qt_translations.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpEngineCore>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace lrv {
namespace {

// The name of the custom value in the collection that holds the Stamp of the registered help file.
const QString kStampKey = QStringLiteral("LorvaneHelpFileStamp");

// Qt's own texts of the help widgets (the search field, its hints, the
// result pages) in Russian, also where the program's start did not load
// them (tests, other programs).
void LoadHelpTranslations() { LoadQtTranslation(QStringLiteral("qt_help_ru")); }

// A 2048-byte file modified 5000 ms after the epoch gives "2048/5000"; a change to either number
// counts as a new file.
QString Stamp(const QFileInfo& file) {
  return QString::number(file.size()) + QLatin1Char('/') +
         QString::number(file.lastModified().toMSecsSinceEpoch());
}

}  // namespace

HelpBrowser::HelpBrowser(QHelpEngine& engine, QWidget* parent) : QTextBrowser(parent), engine_(engine) {
  setObjectName(QStringLiteral("HelpBrowser"));
  setOpenExternalLinks(false);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
  // Style sheets and pictures come as addresses relative to the page.
  const QUrl url = name.isRelative() ? source().resolved(name) : name;
  // Other schemes go to the base class with the name as it came, unresolved.
  if (url.scheme() == QLatin1String("qthelp")) return engine_.fileData(url);
  return QTextBrowser::loadResource(type, name);
}

HelpWindow::HelpWindow(const QString& helpFile, const QString& collectionFile, QWidget* parent)
    : QWidget(parent, Qt::Window) {
  LoadHelpTranslations();
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(QStringLiteral("Lorvane 6 Pro — Справка"));
  resize(900, 640);

  // Registration comes before the engine opens the collection, so the engine sees the current help
  // file.
  problem_ = RegisterHelpFile(helpFile, collectionFile);
  engine_ = new QHelpEngine(collectionFile, this);
  // Not read-only, so the engine may update the collection file.
  engine_->setReadOnly(false);
  engine_->searchEngine();  // made before setup, so that setup schedules the search index
  // setupData runs only when registration succeeded, so the first reason of failure is the one
  // kept.
  if (problem_.isEmpty() && !engine_->setupData()) problem_ = engine_->error();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QToolBar(this);
  acBack = bar->addAction(QStringLiteral("Назад"));
  acBack->setObjectName(QStringLiteral("acBack"));
  acBack->setShortcut(QKeySequence::Back);
  acForward = bar->addAction(QStringLiteral("Вперёд"));
  acForward->setObjectName(QStringLiteral("acForward"));
  acForward->setShortcut(QKeySequence::Forward);
  acContents = bar->addAction(QStringLiteral("Содержание"));
  acContents->setObjectName(QStringLiteral("acContents"));
  layout->addWidget(bar);

  auto* splitter = new QSplitter(this);
  tabs = new QTabWidget(splitter);
  tabs->setObjectName(QStringLiteral("tabs"));
  contents = engine_->contentWidget();
  contents->setObjectName(QStringLiteral("contents"));
  tabs->addTab(contents, QStringLiteral("Содержание"));

  auto* indexPage = new QWidget(tabs);
  auto* indexLayout = new QVBoxLayout(indexPage);
  indexLayout->addWidget(new QLabel(QStringLiteral("&Искать:"), indexPage));
  edIndex = new QLineEdit(indexPage);
  edIndex->setObjectName(QStringLiteral("edIndex"));
  // The label is item 0 of this layout, added just above; its buddy makes the label's & mnemonic
  // focus the field.
  static_cast<QLabel*>(indexLayout->itemAt(0)->widget())->setBuddy(edIndex);
  index = engine_->indexWidget();
  index->setObjectName(QStringLiteral("index"));
  indexLayout->addWidget(edIndex);
  indexLayout->addWidget(index, 1);
  tabs->addTab(indexPage, QStringLiteral("Указатель"));

  auto* searchPage = new QWidget(tabs);
  auto* searchLayout = new QVBoxLayout(searchPage);
  searchQuery = engine_->searchEngine()->queryWidget();
  searchQuery->setObjectName(QStringLiteral("searchQuery"));
  searchResults = engine_->searchEngine()->resultWidget();
  searchResults->setObjectName(QStringLiteral("searchResults"));
  searchLayout->addWidget(searchQuery);
  searchLayout->addWidget(searchResults, 1);
  tabs->addTab(searchPage, QStringLiteral("Поиск"));

  browser = new HelpBrowser(*engine_, splitter);
  splitter->addWidget(tabs);
  splitter->addWidget(browser);
  // The browser takes the extra width when the window is resized.
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({260, 640});
  layout->addWidget(splitter, 1);

  connect(acBack, &QAction::triggered, browser, &QTextBrowser::backward);
  connect(acForward, &QAction::triggered, browser, &QTextBrowser::forward);
  connect(acContents, &QAction::triggered, this, [this] { Open(ContentsUrl()); });
  connect(browser, &QTextBrowser::backwardAvailable, acBack, &QAction::setEnabled);
  connect(browser, &QTextBrowser::forwardAvailable, acForward, &QAction::setEnabled);
  acBack->setEnabled(false);
  acForward->setEnabled(false);

  connect(contents, &QHelpContentWidget::linkActivated, this, &HelpWindow::Open);
  // The index list narrows with every keystroke in the field.
  connect(edIndex, &QLineEdit::textChanged, index, [this](const QString& text) { index->filterIndices(text); });
  connect(edIndex, &QLineEdit::returnPressed, index, &QHelpIndexWidget::activateCurrentItem);
  connect(index, &QHelpIndexWidget::documentActivated, this,
          [this](const QHelpLink& link, const QString&) { Open(link.url); });
  // When a keyword leads to several documents, the first one opens.
  connect(index, &QHelpIndexWidget::documentsActivated, this, [this](const QList<QHelpLink>& links, const QString&) {
    if (!links.isEmpty()) Open(links.first().url);
  });
  connect(searchQuery, &QHelpSearchQueryWidget::search, this,
          [this] { engine_->searchEngine()->search(searchQuery->searchInput()); });
  connect(searchResults, &QHelpSearchResultWidget::requestShowLink, this, &HelpWindow::Open);
  // Keep the contents in step with the page shown.
  connect(browser, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
    // The contents list holds pages without anchors, so ".../topic.html#part" is looked up as
    // ".../topic.html".
    QUrl page = url;
    page.setFragment({});
    const QModelIndex item = contents->indexOf(page);
    if (item.isValid()) contents->setCurrentIndex(item);
  });

  // The reason replaces the page, and Open refuses any later navigation.
  if (!problem_.isEmpty())
    browser->setPlainText(QStringLiteral("Не удалось открыть файл справки\n%1\n\n%2").arg(helpFile, problem_));
}

QString HelpWindow::RegisterHelpFile(const QString& helpFile, const QString& collectionFile) {
  const QFileInfo help(helpFile);
  // These checks come before the collection is touched, so a missing or unreadable help file
  // leaves the collection as it was.
  if (!help.isFile()) return QStringLiteral("Файл не найден.");
  namespace_ = QHelpEngineCore::namespaceName(helpFile);
  if (namespace_.isEmpty()) return QStringLiteral("Файл повреждён.");
  // The collection's folder may not exist yet, for example on the first run.
  QDir().mkpath(QFileInfo(collectionFile).absolutePath());

  QHelpEngineCore core(collectionFile);
  core.setReadOnly(false);
  if (!core.setupData()) return core.error();
  const QString stamp = Stamp(help);
  // The registration is current only when the same namespace is registered from this very file
  // with the same stamp.
  const bool current = core.registeredDocumentations().contains(namespace_) &&
                       QFileInfo(core.documentationFileName(namespace_)) == help &&
                       core.customValue(kStampKey).toString() == stamp;
  if (current) return {};
  // A help file replaced by a newer build: register it afresh.
  if (core.registeredDocumentations().contains(namespace_)) core.unregisterDocumentation(namespace_);
  if (!core.registerDocumentation(help.absoluteFilePath())) return core.error();
  // The stamp is stored only after a successful registration, so a failed one is retried next
  // time.
  core.setCustomValue(kStampKey, stamp);
  return {};
}

QUrl HelpWindow::ContentsUrl() const {
  return QUrl(QStringLiteral("qthelp://%1/doc/index.html").arg(namespace_));
}

QUrl HelpWindow::TopicUrl(int helpContext) const {
  if (helpContext > 0) {
    // Context 21 looks up the keyword "context-21" and takes its first document.
    const QList<QHelpLink> links = engine_->documentsForIdentifier(QStringLiteral("context-%1").arg(helpContext));
    if (!links.isEmpty()) return links.first().url;
  }
  return ContentsUrl();
}

void HelpWindow::Open(const QUrl& url) {
  // An invalid address, such as one from a failed lookup, is ignored.
  if (!problem_.isEmpty() || !url.isValid()) return;
  // The deferred scroll captures the fragment by value and runs after this call returns.
  browser->setSource(url);
  // The section goes to the top once the page is laid out at the window's size.
  if (url.hasFragment())
    QTimer::singleShot(0, browser, [this, anchor = url.fragment()] { browser->scrollToAnchor(anchor); });
}

void HelpWindow::ShowTopic(int helpContext) { Open(TopicUrl(helpContext)); }

void HelpWindow::Present() {
  QWidget* modal = QApplication::activeModalWidget();
  // The window becomes application-modal only when a modal widget other than itself is active.
  const Qt::WindowModality wanted = modal && modal != this ? Qt::ApplicationModal : Qt::NonModal;
  if (windowModality() != wanted) {
    // Modality changes only while the window is hidden.
    hide();
    setWindowModality(wanted);
  }
  // showNormal also restores a minimised window before it is raised and focused.
  showNormal();
  raise();
  activateWindow();
}

}  // namespace lrv
