/*
 * Builds the modal search dialog and turns its controls into a SearchQuery. The owner calls Fill
 * with the catalogue, its selection and the history before showing the dialog; the first show may
 * replace that history with the stored file. The default button runs StartSearch, which records
 * the text in the history, checks the query with PrepareNeedles and hands it to the RunPass
 * callback while the controls are disabled. Esc during that pass sets SearchCancelled instead of
 * closing, and QueryTextChanged with KindChosen keeps the user's preferred search kind across
 * texts that allow only an exact phrase.
 */
#include "search/ui/search_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "base/text.h"
#include "platform/help_viewer.h"
#include "platform/qt/qt_text.h"
#include "search/search_history.h"
#include "search/words.h"

namespace lrv {
namespace {

// Passed to HelpViewer::ShowContext by the help button.
constexpr int kSearchHelpContext = 12;

// Single selection only moves the highlight; which entries count is read from the check states.
QListWidget* CheckList(QWidget* parent, const char* name) {
  auto* list = new QListWidget(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  return list;
}

QListWidgetItem* AddCheckItem(QListWidget* list, const QString& caption, bool checked) {
  auto* item = new QListWidgetItem(caption, list);
  // There is no ItemIsEditable flag, so a caption cannot be renamed in place.
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
  item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  return item;
}

// Returns the same pointer, so creating, naming and storing a control fit in one expression.
template <class Box>
Box* Named(Box* box, const char* name) {
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

}  // namespace

// Converts the whole text at once when it can. Otherwise it converts code point by code point and
// puts '?' for each one the code page lacks, so "ab" followed by such a character gives "ab?". It
// always returns a string.
std::string AnsiOfTyped(const QString& text) {
  if (auto ansi = ToAnsi(text)) return *ansi;
  std::string result;
  for (char32_t codePoint : text.toUcs4()) {
    const auto piece = ToAnsi(QString::fromUcs4(&codePoint, 1));
    result += piece ? *piece : std::string("?");
  }
  return result;
}

TfmSearch::TfmSearch(const Dirs& dirs, HelpViewer& help, QWidget* parent)
    : QDialog(parent), dirs_(dirs), help_(help) {
  setObjectName(QStringLiteral("TfmSearch"));
  setWindowTitle(QStringLiteral("Поиск статей"));
  setModal(true);

  // Every control sits on this inner widget, so disabling it during a search locks them all while
  // the dialog itself still receives Esc.
  content_ = new QWidget(this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(content_);
  auto* main = new QVBoxLayout(content_);

  pcSearch = Named(new QTabWidget(content_), "pcSearch");
  main->addWidget(pcSearch);

  // "Критерии поиска": the query, its kind and the options.
  auto* criteria = new QWidget(pcSearch);
  auto* criteriaLayout = new QVBoxLayout(criteria);
  edSearch = Named(new QComboBox(criteria), "edSearch");
  edSearch->setEditable(true);
  // Entering text never adds it to the drop-down; the list is rebuilt only through SetHistory.
  edSearch->setInsertPolicy(QComboBox::NoInsert);
  edSearch->setMinimumWidth(320);
  auto* prompt = new QLabel(QStringLiteral("Введите &ключевые слова"), criteria);
  prompt->setBuddy(edSearch);
  criteriaLayout->addWidget(prompt);
  criteriaLayout->addWidget(edSearch);

  auto* groups = new QHBoxLayout;
  auto* kindGroup = new QGroupBox(QStringLiteral("Искать"), criteria);
  auto* kindLayout = new QVBoxLayout(kindGroup);
  rbExact = Named(new QRadioButton(QStringLiteral("&Точную фразу"), kindGroup), "rbExact");
  rbAllWords = Named(new QRadioButton(QStringLiteral("Вхождение &всех слов"), kindGroup), "rbAllWords");
  rbAnyWord = Named(new QRadioButton(QStringLiteral("Наличие &любого слова"), kindGroup), "rbAnyWord");
  for (QRadioButton* radio : {rbExact, rbAllWords, rbAnyWord}) kindLayout->addWidget(radio);
  kindLayout->addStretch(1);
  rbExact->setChecked(true);
  // Enabled by QueryTextChanged once the text holds two words.
  rbAllWords->setEnabled(false);
  rbAnyWord->setEnabled(false);

  auto* optionGroup = new QGroupBox(QStringLiteral("Опции"), criteria);
  auto* optionLayout = new QVBoxLayout(optionGroup);
  cbSearchInCaptions = Named(new QCheckBox(QStringLiteral("Только в &заголовках"), optionGroup), "cbSearchInCaptions");
  cbWholeWords = Named(new QCheckBox(QStringLiteral("Слова &целиком"), optionGroup), "cbWholeWords");
  cbSearchSameWords = Named(new QCheckBox(QStringLiteral("&Искать похожие слова"), optionGroup), "cbSearchSameWords");
  cbCaseSensitive = Named(new QCheckBox(QStringLiteral("&Учитывать регистр"), optionGroup), "cbCaseSensitive");
  cbSearchInFounded = Named(new QCheckBox(QStringLiteral("Искать в &найденном"), optionGroup), "cbSearchInFounded");
  for (QCheckBox* box : {cbSearchInCaptions, cbWholeWords, cbSearchSameWords, cbCaseSensitive, cbSearchInFounded})
    optionLayout->addWidget(box);
  cbSearchInCaptions->setChecked(true);
  cbSearchSameWords->setChecked(true);
  cbSearchSameWords->setToolTip(QStringLiteral("Учитывать при поиске падежи и времена"));
  // Starts disabled because the similar-words box starts checked; that box's toggled handler
  // enables this one only when stemming is off.
  cbCaseSensitive->setEnabled(false);
  // Enabled only by SetHaveRows.
  cbSearchInFounded->setEnabled(false);
  groups->addWidget(kindGroup);
  groups->addWidget(optionGroup);
  criteriaLayout->addLayout(groups);
  pcSearch->addTab(criteria, QStringLiteral("Критерии поиска"));

  // "Дополнительно": the states and categories to search.
  auto* more = new QWidget(pcSearch);
  auto* moreLayout = new QHBoxLayout(more);
  auto* statesGroup = new QGroupBox(QStringLiteral("Искать среди статей"), more);
  auto* statesLayout = new QVBoxLayout(statesGroup);
  clbStates = CheckList(statesGroup, "clbStates");
  statesLayout->addWidget(clbStates);
  auto* catsGroup = new QGroupBox(QStringLiteral("Искать в категориях"), more);
  auto* catsLayout = new QVBoxLayout(catsGroup);
  clbCats = CheckList(catsGroup, "clbCats");
  catsLayout->addWidget(clbCats);
  moreLayout->addWidget(statesGroup);
  moreLayout->addWidget(catsGroup, 1);
  pcSearch->addTab(more, QStringLiteral("Дополнительно"));
  pcSearch->setCurrentIndex(0);

  auto* buttons = new QHBoxLayout;
  btOk = Named(new QPushButton(QStringLiteral("&Найти"), content_), "btOk");
  btCancel = Named(new QPushButton(QStringLiteral("&Закрыть"), content_), "btCancel");
  btHelp = Named(new QPushButton(QStringLiteral("&Справка"), content_), "btHelp");
  // Enter in the query field presses this button and starts the search.
  btOk->setDefault(true);
  buttons->addStretch(1);
  for (QPushButton* button : {btOk, btCancel, btHelp}) buttons->addWidget(button);
  main->addLayout(buttons);

  connect(edSearch, &QComboBox::editTextChanged, this, &TfmSearch::QueryTextChanged);
  // toggled also fires when a button is switched off, hence the check of on.
  connect(rbExact, &QRadioButton::toggled, this, [this](bool on) { if (on) KindChosen(SearchKind::ExactPhrase); });
  connect(rbAllWords, &QRadioButton::toggled, this, [this](bool on) { if (on) KindChosen(SearchKind::AllWords); });
  connect(rbAnyWord, &QRadioButton::toggled, this, [this](bool on) { if (on) KindChosen(SearchKind::AnyWord); });
  connect(cbSearchSameWords, &QCheckBox::toggled, this, [this](bool stem) { cbCaseSensitive->setEnabled(!stem); });
  connect(btOk, &QPushButton::clicked, this, &TfmSearch::StartSearch);
  // btCancel lies in content_, which is disabled while searching, so only Esc reaches reject then.
  connect(btCancel, &QPushButton::clicked, this, &TfmSearch::reject);
  connect(btHelp, &QPushButton::clicked, this, [this] { help_.ShowContext(kSearchHelpContext); });
}

TfmSearch::~TfmSearch() = default;

void TfmSearch::Fill(const Catalogue& catalogue, bool preselect, bool haveRows,
                     const std::vector<std::string>& history) {
  clbCats->clear();
  for (const CatalogueNode* category : catalogue.Roots()) {
    // The caption is converted for display, while the raw title bytes go into UserRole; Query and
    // the preselection compare those bytes, not the caption.
    QListWidgetItem* item = AddCheckItem(clbCats, FromAnsi(category->Title()), true);
    item->setData(Qt::UserRole, QByteArray::fromStdString(category->Title()));
  }
  auto itemTitle = [this](int row) { return clbCats->item(row)->data(Qt::UserRole).toByteArray().toStdString(); };
  const CatalogueNode* first = catalogue.SelectedNode(0);
  bool listed = false;
  for (int row = 0; first != nullptr && row < clbCats->count(); ++row) listed = listed || itemTitle(row) == first->Title();
  // Preselection applies only when the first selected node is a category listed among the roots;
  // otherwise every category stays checked.
  if (preselect && first != nullptr && first->IsCategory() && listed) {
    for (int row = 0; row < clbCats->count(); ++row) {
      const std::string title = itemTitle(row);
      const auto selected = catalogue.Selection();
      // Matched by title, so every listed root whose title equals any selected node's title is
      // checked.
      const bool chosen = std::any_of(selected.begin(), selected.end(),
                                      [&](const CatalogueNode* node) { return node->Title() == title; });
      clbCats->item(row)->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
    }
  }
  clbStates->clear();
  // Query reads these items by position, so the order here is the order of stateAllowed.
  for (const char* state : {"Избранных", "Новых", "Прочитанных", "Непрочитанных"})
    AddCheckItem(clbStates, QString::fromUtf8(state), true);
  SetHaveRows(haveRows);
  SetHistory(history);
}

SearchQuery TfmSearch::Query() const {
  SearchQuery query;
  query.text = AnsiOfTyped(edSearch->currentText());
  // AllWords wins over AnyWord, and anything else is an exact phrase.
  query.kind = rbAllWords->isChecked() ? SearchKind::AllWords
               : rbAnyWord->isChecked() ? SearchKind::AnyWord
                                        : SearchKind::ExactPhrase;
  // An unchecked "captions only" box means the page text is searched.
  query.inText = !cbSearchInCaptions->isChecked();
  query.stem = cbSearchSameWords->isChecked();
  query.wholeWords = cbWholeWords->isChecked();
  // A box can stay checked while disabled (case, once stemming is switched on), so both conditions
  // must hold.
  query.caseSensitive = cbCaseSensitive->isChecked() && cbCaseSensitive->isEnabled();
  for (int row = 0; row < clbCats->count(); ++row) {
    const QListWidgetItem* item = clbCats->item(row);
    query.categories.push_back(
        {item->data(Qt::UserRole).toByteArray().toStdString(), item->checkState() == Qt::Checked});
  }
  // Before Fill there are no state items, and every state reads as not allowed.
  for (int state = 0; state < 4; ++state)
    query.stateAllowed[state] = state < clbStates->count() && clbStates->item(state)->checkState() == Qt::Checked;
  query.inFoundRows = cbSearchInFounded->isChecked() && cbSearchInFounded->isEnabled();
  return query;
}

void TfmSearch::SetHaveRows(bool haveRows) {
  cbSearchInFounded->setEnabled(haveRows);
  if (!haveRows) cbSearchInFounded->setChecked(false);
}

void TfmSearch::StartSearch() {
  // Guards against a second start if events run during the pass.
  if (searching_) return;
  const std::string typed = AnsiOfTyped(edSearch->currentText());
  // A blank query neither searches nor touches the history.
  if (text::Trim(typed).empty()) return;
  std::vector<std::string> history = history_;
  AddToSearchHistory(history, typed);
  // Rebuilds the drop-down only when adding the text changed the list.
  if (history != history_) SetHistory(history);

  const SearchQuery query = Query();
  // A word query of stop words and single letters only: nothing to search.
  if (!PrepareNeedles(query)) return;
  searching_ = true;
  // Cleared before and after the pass, so an Esc that arrives late cannot cancel the next search.
  SearchCancelled = false;
  content_->setEnabled(false);
  // Runs synchronously; without a RunPass, the button only updates the history.
  if (RunPass) RunPass(*this, query);
  content_->setEnabled(true);
  searching_ = false;
  SearchCancelled = false;
}

void TfmSearch::reject() {
  // Esc while searching cancels the search, not the window.
  if (searching_) {
    SearchCancelled = true;
    return;
  }
  QDialog::reject();
}

void TfmSearch::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // exchange returns the old value, so the rest runs only at the first show.
  if (std::exchange(shownOnce_, true)) return;
  if (Shown) Shown();
  // The file wins over the history kept in memory.
  if (auto stored = LoadSearchHistory(dirs_)) SetHistory(*stored);
  edSearch->setFocus();
}

void TfmSearch::QueryTextChanged(const QString& text) {
  // Two words or more allow the word kinds. For example, with AllWords preferred, a one-word text
  // forces an exact phrase, and a two-word text checks AllWords again.
  const bool words = ExtractWordList(AnsiOfTyped(text)).size() >= 2;
  rbAllWords->setEnabled(words);
  rbAnyWord->setEnabled(words);
  // While this is set, KindChosen ignores the toggles, so the forced exact phrase does not
  // overwrite preferredKind_.
  forcingKind_ = true;
  if (!words) {
    rbExact->setChecked(true);  // forced: the preferred kind stays
  } else {
    // Cleared here because checking the preferred button records the same kind it already holds.
    forcingKind_ = false;
    QRadioButton* preferred = preferredKind_ == SearchKind::AllWords  ? rbAllWords
                              : preferredKind_ == SearchKind::AnyWord ? rbAnyWord
                                                                      : rbExact;
    preferred->setChecked(true);
  }
  forcingKind_ = false;
}

void TfmSearch::KindChosen(SearchKind kind) {
  if (!forcingKind_) preferredKind_ = kind;
}

void TfmSearch::SetHistory(const std::vector<std::string>& history) {
  history_ = history;
  const QString typed = edSearch->currentText();
  // Signals stay blocked while the items are replaced, so clearing the combo does not run
  // QueryTextChanged with empty text; the previous blocking state is restored afterwards.
  const bool blocked = edSearch->blockSignals(true);
  edSearch->clear();
  for (const std::string& entry : history_) edSearch->addItem(FromAnsi(entry));
  // No entry is selected, and the text typed before is put back.
  edSearch->setCurrentIndex(-1);
  edSearch->setEditText(typed);
  edSearch->blockSignals(blocked);
}

}  // namespace lrv
