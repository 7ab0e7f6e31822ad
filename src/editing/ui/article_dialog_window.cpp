/*
 * The add-article and article-properties dialog: a tab for title, file name and state, a tab
 * choosing category and subcategory, and an optional tab with a mail link. The constructor builds
 * the tabs, fills them from the ArticleDialogSetup, and only then connects the category box, so
 * the initial fill does not replace the subcategory list. Choosing a category refills the
 * subcategories through the caller's lister. The file button prepares a folder and name, shows a
 * file dialog and writes back the picked name. OK hands an ArticleForm to the caller's handler
 * and, when the dialog stays open, shows the tab and field the result names.
 */
#include "editing/ui/article_dialog_window.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include "base/paths.h"
#include "catalogue/catalogue_rules.h"
#include "shell/dialog_support.h"
#include "catalogue/ui/tree_images.h"
#include "platform/qt/qt_text.h"
#include "platform/shell.h"

namespace lrv {
namespace {

// Minimum client size; the dialog is fixed at the larger of these and its size hint.
constexpr int kClientWidth = 454;
constexpr int kClientHeight = 256;

QString PickFile(QWidget* parent, const QString& folder, const QString& file) {
  // Only existing files can be picked, filtered to article files.
  QFileDialog dialog(parent, QString(), folder, FileDialogFilter(kArticleFileFilter));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(FromUtf8(std::string(kArticleFileExtension)));
  // The typed name, when there is one, is preselected.
  if (!file.isEmpty()) dialog.selectFile(file);
  // Cancel, or no selected file, gives an empty string, which the caller treats as no choice.
  return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

// The picture the tree shows for an article of that state.
QPixmap StatePicture(ArticleState state) {
  // Built once, on first use, and shared by every later call.
  static const TreeImages images;
  switch (state) {
    case ArticleState::Favourite: return images.Pixmap(8);
    case ArticleState::New: return images.Pixmap(6);
    case ArticleState::Read: return images.Pixmap(10);
    case ArticleState::NotRead: break;
  }
  // NotRead, and any value the switch does not list, gets this picture.
  return images.Pixmap(4);
}

}  // namespace

TfmAddArticle::TfmAddArticle(const ArticleDialogSetup& setup, const Dirs& dirs, HelpViewer& help, Shell& shell,
                             OkHandler ok, SubcategoryLister subcategories, QWidget* parent)
    : QDialog(parent), form_(setup.form), dirs_(dirs), ok_(std::move(ok)), subcategories_(std::move(subcategories)) {
  setObjectName(QStringLiteral("TfmAddArticle"));
  setWindowTitle(FromUtf8(setup.caption));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* layout = new QVBoxLayout(this);
  pcMain = new QTabWidget(this);
  pcMain->setObjectName(QStringLiteral("pcMain"));
  tsProperties = BuildPropertiesTab();
  tsCategory = BuildCategoryTab();
  tsImportant = BuildImportantTab(shell);
  pcMain->addTab(tsProperties, QStringLiteral("&Свойства"));
  pcMain->addTab(tsCategory, QStringLiteral("&Категория"));
  // The important tab is always built, so lbEmail exists. Without the flag it is not added to the
  // tab widget and is hidden, since as a child it would otherwise be shown with its parent.
  if (setup.importantTab) pcMain->addTab(tsImportant, QStringLiteral("Важно"));
  else tsImportant->hide();
  pcMain->setCurrentIndex(0);
  layout->addWidget(pcMain, 1);
  const DialogButtons buttons = AddDialogButtons(this, layout, help, kArticleDialogHelp);
  btOk = buttons.ok;
  btCancel = buttons.cancel;
  btHelp = buttons.help;
  connect(btOk, &QPushButton::clicked, this, &TfmAddArticle::btOkClick);
  setFixedSize(std::max(kClientWidth, sizeHint().width()), std::max(kClientHeight, sizeHint().height()));

  edName->setText(FromUtf8(setup.form.title));
  edFileName->setText(FromUtf8(setup.form.fileName));
  // Replaces the default rbNew check set while building the tab.
  SetState(setup.form.state);
  FillChoices(cbCats, setup.categories, setup.chosenCategory);
  FillChoices(lbSubCats, setup.subcategories, setup.chosenSubcategory);
  // Connected only now: filling the lists is no change by the user.
  connect(cbCats, &QComboBox::currentIndexChanged, this, &TfmAddArticle::cbCatsChange);
  edName->setFocus();
}

QWidget* TfmAddArticle::BuildPropertiesTab() {
  auto* tab = new QWidget(pcMain);
  tab->setObjectName(QStringLiteral("tsProperties"));
  auto* form = new QFormLayout(tab);
  edName = new QLineEdit(tab);
  edName->setObjectName(QStringLiteral("edName"));
  auto* nameLabel = new QLabel(QStringLiteral("&Название"), tab);
  nameLabel->setBuddy(edName);
  form->addRow(nameLabel, edName);

  edFileName = new QLineEdit(tab);
  edFileName->setObjectName(QStringLiteral("edFileName"));
  btChooseFile = new QPushButton(QStringLiteral("&Выбрать"), tab);
  btChooseFile->setObjectName(QStringLiteral("btChooseFile"));
  // Not auto-default, so Enter in the dialog goes to the default button, not to this one.
  btChooseFile->setAutoDefault(false);
  connect(btChooseFile, &QPushButton::clicked, this, &TfmAddArticle::btChooseFileClick);
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(edFileName, 1);
  fileRow->addWidget(btChooseFile);
  auto* fileLabel = new QLabel(QStringLiteral("&Имя файла"), tab);
  fileLabel->setBuddy(edFileName);
  form->addRow(fileLabel, fileRow);

  auto* states = new QGroupBox(QStringLiteral("С&татус"), tab);
  states->setObjectName(QStringLiteral("gbState"));
  auto* grid = new QGridLayout(states);
  struct StateButton {
    QRadioButton** button;
    const char* name;
    QString caption;
    ArticleState state;
  };
  const StateButton buttons[] = {{&rbFav, "rbFav", QStringLiteral("И&збранная"), ArticleState::Favourite},
                                 {&rbNew, "rbNew", QStringLiteral("Нов&ая"), ArticleState::New},
                                 {&rbRea, "rbRea", QStringLiteral("Про&читанная"), ArticleState::Read},
                                 {&rbNRe, "rbNRe", QStringLiteral("Непрочитанна&я"), ArticleState::NotRead}};
  int i = 0;
  // The table fills the members through pointers and lays the buttons out two per row, each after
  // its picture: i = 3 gives row 1, picture column 2, button column 3.
  for (const StateButton& b : buttons) {
    auto* picture = new QLabel(states);
    picture->setPixmap(StatePicture(b.state));
    *b.button = new QRadioButton(b.caption, states);
    (*b.button)->setObjectName(QString::fromLatin1(b.name));
    grid->addWidget(picture, i / 2, (i % 2) * 2);
    grid->addWidget(*b.button, i / 2, (i % 2) * 2 + 1);
    ++i;
  }
  // Default state until the constructor's SetState replaces it.
  rbNew->setChecked(true);
  form->addRow(states);
  return tab;
}

QWidget* TfmAddArticle::BuildCategoryTab() {
  auto* tab = new QWidget(pcMain);
  tab->setObjectName(QStringLiteral("tsCategory"));
  auto* layout = new QVBoxLayout(tab);
  cbCats = new QComboBox(tab);
  cbCats->setObjectName(QStringLiteral("cbCats"));
  auto* catLabel = new QLabel(QStringLiteral("Катего&рия"), tab);
  catLabel->setBuddy(cbCats);
  lbSubCats = new QListWidget(tab);
  lbSubCats->setObjectName(QStringLiteral("lbSubCats"));
  lbSubCats->setSelectionMode(QAbstractItemView::SingleSelection);
  auto* subLabel = new QLabel(QStringLiteral("Подкате&гория"), tab);
  subLabel->setBuddy(lbSubCats);
  layout->addWidget(catLabel);
  layout->addWidget(cbCats);
  layout->addWidget(subLabel);
  layout->addWidget(lbSubCats, 1);
  return tab;
}

QWidget* TfmAddArticle::BuildImportantTab(Shell& shell) {
  auto* tab = new QWidget(pcMain);
  tab->setObjectName(QStringLiteral("tsImportant"));
  auto* layout = new QGridLayout(tab);
  auto* picture = new QLabel(tab);
  picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
  auto* text = new QLabel(QStringLiteral("Добавляя новую статью помните, что она может быть полезна не только Вам. "
                                         "Оправьте ее по электронному адресу указанному ниже, и ее увидят тысячи "
                                         "пользователей из разных стран!"),
                          tab);
  text->setWordWrap(true);
  lbEmail = new QLabel(tab);
  lbEmail->setObjectName(QStringLiteral("lbEmail"));
  // The address is escaped before it goes into the HTML link, so a character such as & cannot
  // break the markup.
  const QString email = QString::fromLatin1(kProjectEmail.data(), static_cast<qsizetype>(kProjectEmail.size()));
  lbEmail->setText(QStringLiteral("<a href=\"mailto:%1\" style=\"color:blue\">%1</a>").arg(email.toHtmlEscaped()));
  lbEmail->setToolTip(QStringLiteral("Написать письмо"));
  lbEmail->setCursor(Qt::PointingHandCursor);
  // The link is opened by the connection below, which holds the shell by reference, so the shell
  // must outlive the dialog.
  lbEmail->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  // lbEmailClick: the system's mail client, through the platform shell.
  connect(lbEmail, &QLabel::linkActivated, this, [&shell] { shell.OpenUrl(ProjectMailAddress()); });
  layout->addWidget(picture, 0, 0, Qt::AlignTop);
  layout->addWidget(text, 0, 1, 1, 2);
  layout->addWidget(new QLabel(QStringLiteral("E-mail:"), tab), 1, 1);
  layout->addWidget(lbEmail, 1, 2);
  layout->setColumnStretch(2, 1);
  layout->setRowStretch(2, 1);
  return tab;
}

void TfmAddArticle::SetState(ArticleState state) {
  switch (state) {
    case ArticleState::Favourite: rbFav->setChecked(true); break;
    case ArticleState::New: rbNew->setChecked(true); break;
    case ArticleState::Read: rbRea->setChecked(true); break;
    case ArticleState::NotRead: rbNRe->setChecked(true); break;
  }
}

ArticleState TfmAddArticle::State() const {
  if (rbFav->isChecked()) return ArticleState::Favourite;
  if (rbNew->isChecked()) return ArticleState::New;
  if (rbRea->isChecked()) return ArticleState::Read;
  // Reached when none of the first three buttons is checked.
  return ArticleState::NotRead;
}

ArticleForm TfmAddArticle::Form() const {
  ArticleForm form = form_;
  form.title = ToUtf8(edName->text());
  form.fileName = ToUtf8(edFileName->text());
  form.state = State();
  form.category = ChosenEntry(cbCats);
  form.subcategory = ChosenEntry(lbSubCats);
  return form;
}

void TfmAddArticle::cbCatsChange() {
  const std::optional<std::string> category = ChosenEntry(cbCats);
  // No chosen category leaves the subcategory list as it is.
  if (!category) return;
  const std::vector<std::string> titles = subcategories_(*category);
  // The new list selects its first entry, or nothing when it is empty.
  FillChoices(lbSubCats, titles, titles.empty() ? -1 : 0);
}

void TfmAddArticle::btChooseFileClick() {
  std::string typed = ToUtf8(edFileName->text());
  // The typed name is passed by reference and written back, so any change the preparation makes
  // shows in the box before the file dialog opens.
  const ArticleFilePick pick = PrepareArticleFilePick(dirs_, typed);
  edFileName->setText(FromUtf8(typed));
  const QString folder = pick.folder ? FromPath(*pick.folder) : QString();
  const QString file = pick.file ? FromPath(*pick.file) : QString();
  // ChooseFileDialog, when set, takes the place of the Qt file dialog with the same folder and
  // file.
  const QString picked = ChooseFileDialog ? ChooseFileDialog(folder, file) : PickFile(this, folder, file);
  // Cancel keeps the typed name.
  if (picked.isEmpty()) return;
  // The picked full path becomes the name the box holds through PickedArticleFileName.
  edFileName->setText(FromUtf8(PickedArticleFileName(ToPath(picked))));
}

void TfmAddArticle::btOkClick() {
  ArticleForm form = Form();
  result_ = ok_(form);
  // The boxes are refilled from the form after the handler, so whatever texts it then holds are
  // what the user sees.
  edName->setText(FromUtf8(form.title));
  edFileName->setText(FromUtf8(form.fileName));
  if (result_.close) {
    accept();
    return;
  }
  // The named tab is shown first, so that the field given focus below is on the visible page.
  pcMain->setCurrentWidget(result_.tab == ArticleTab::Properties ? tsProperties : tsCategory);
  switch (result_.focus) {
    case ArticleField::Title: edName->setFocus(); break;
    case ArticleField::FileName: edFileName->setFocus(); break;
    case ArticleField::Category:
      cbCats->setFocus();
      // The category list drops down only while the dialog is shown.
      if (result_.dropDownCategories && isVisible()) cbCats->showPopup();
      break;
    case ArticleField::Subcategory: lbSubCats->setFocus(); break;
  }
}

}  // namespace lrv
