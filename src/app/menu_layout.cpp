/*
 * Describes the layout of the main menu bar, the navigation toolbar and two context menus as item
 * trees made of Cmd, Sep and Sub entries. Each layout function builds its tree once, on first
 * call, and returns a reference to it. ToolbarCommandGroups walks the main-menu tree recursively
 * and turns it into nested command groups for toolbar customisation. The helpers in the anonymous
 * namespace return a new vector on each call, so the same submenu contents can sit under different
 * object names in several places.
 */
#include "app/menu_layout.h"
#include "shell/command_ids.h"

#include <functional>


namespace lrv {
namespace {

// These items go to the search menu, the navigation toolbar and the search context menu. Each
// caller gets its own vector and puts it under its own object name ("miShowArticles",
// "dxShowArticles", "miShowArticlesPopup").
std::vector<MenuItemSpec> ShowArticlesItems() {
  return {Cmd(cmd::acShowFavorite), Cmd(cmd::acShowNew), Cmd(cmd::acShowReaded), Cmd(cmd::acShowNonReaded), Sep(),
          Cmd(cmd::acArticlesWithNote), Cmd(cmd::acArticlesWithoutNote), Sep(), Cmd(cmd::acArticlesLooked),
          Cmd(cmd::acArticlesNotLooked)};
}

// These items go to the edit menu ("miMarkArticle") and to both context menus
// ("miMarkArticlePopup", "miMarkSearchPopup").
std::vector<MenuItemSpec> MarkItems() {
  return {Cmd(cmd::acCheckFavorite), Cmd(cmd::acCheckNew), Cmd(cmd::acCheckReaded), Cmd(cmd::acCheckNonReaded)};
}

// These items go to the edit menu ("dxNote") and to the tree context menu ("dxNotePopup").
std::vector<MenuItemSpec> NoteItems() {
  return {Cmd(cmd::acNoteAdd), Cmd(cmd::acNoteDelete), Sep(), Cmd(cmd::acNoteSave), Cmd(cmd::acNoteLoad)};
}

}  // namespace

const std::vector<MenuSpec>& MainMenuLayout() {
  // As a function-local static, this is initialised once, on first call, and the returned
  // reference stays valid until program exit. Two submenus hold entries given by plain names
  // ("dxCatsList", "dxSubCatsList") rather than command ids.
  static const std::vector<MenuSpec> layout = {
      {QStringLiteral("&Сервис"), "miService",
       {Cmd(cmd::acGetNews), Cmd(cmd::acGetNewArticles), Sep(), Cmd(cmd::acTreeClear), Cmd(cmd::acDelAllNotes),
        Cmd(cmd::acTreeLoad), Cmd(cmd::acTreeSave), Sep(), Cmd(cmd::acTreeStat), Sep(), Cmd(cmd::acAppInIE), Sep(),
        Cmd(cmd::acAppExit)}},
      {QStringLiteral("&Правка"), "miEdit",
       {Cmd(cmd::acTreeUndo), Cmd(cmd::acTreeRedo), Sep(), Cmd(cmd::acAddCategory), Cmd(cmd::acAddArticle), Cmd(cmd::acMove),
        Cmd(cmd::acDelArticleOrCat), Sep(), Cmd(cmd::edCaption), Sep(),
        Sub(QStringLiteral("&Отметить статью как"), "miMarkArticle", MarkItems()), Sep(),
        Cmd(cmd::acArticlesProperties), Sub(QStringLiteral("Примечание"), "dxNote", NoteItems())}},
      {QStringLiteral("По&иск"), "miSelect",
       {Cmd(cmd::acAllArticlesList), Sep(), Sub(QStringLiteral("Выбор по &категории"), "miChooseCat", {Cmd("dxCatsList")}),
        Sub(QStringLiteral("Выбор по подкатегор&ии"), "miChooseSubCat", {Cmd("dxSubCatsList")}), Cmd(cmd::acFindSubCat), Sep(),
        Sub(QStringLiteral("&Авторы"), "miAuthors",
            {Cmd(cmd::acAuthors), Cmd(cmd::acAuthorsRating), Sep(), Cmd(cmd::acHowToBeAuthor)}),
        Sep(), Cmd(cmd::acSearch), Cmd(cmd::acSearchInArticlesText), Sep(), Cmd(cmd::acPointer), Cmd(cmd::acRandArticle),
        Sub(QStringLiteral("&Показать статьи"), "miShowArticles", ShowArticlesItems())}},
      {QStringLiteral("&Вид"), "miView",
       {Cmd(cmd::acRestoreToolbars),
        Sub(QStringLiteral("&Интерфейс"), "miInterface",
            {Cmd(cmd::acInterfaceStandard), Cmd(cmd::acInterfaceEx), Cmd(cmd::acInterfaceFlat)}),
        Sep(), Cmd(cmd::acNoteLockPanel), Sep(),
        Sub(QStringLiteral("&Дерево статей"), "miArticleTree",
            {Cmd(cmd::acTreeList), Cmd(cmd::acShowFoundedArticles), Sep(), Cmd(cmd::acExpand), Cmd(cmd::acCollapse)}),
        Sub(QStringLiteral("Сор&тировать"), "miSort",
            {Cmd(cmd::acSortName), Cmd(cmd::acSortCount), Sep(), Cmd(cmd::acSortOrder)}),
        Sep(),
        Sub(QStringLiteral("&Размер шрифта статей"), "miFontSize",
            {Cmd(cmd::acFontSizeUp), Cmd(cmd::acFontSizeDown)})}},
      {QStringLiteral("&Браузер"), "miBrowser",
       {Cmd(cmd::acBlank), Sep(), Cmd(cmd::acSaveHTML), Cmd(cmd::acPrint), Cmd(cmd::acSource), Sep(),
        Cmd(cmd::acBrowserOptions), Sep(), Cmd(cmd::acBack), Cmd(cmd::acForward), Sep(), Cmd(cmd::acStop),
        Cmd(cmd::acRefresh)}},
      {QStringLiteral("Спр&авка"), "miHelp",
       {Cmd(cmd::acVersionNews), Cmd(cmd::acShortCuts), Cmd(cmd::acAdvices), Sep(), Cmd(cmd::acSendArticleByMail),
        Cmd(cmd::acProjectHome), Sep(), Cmd(cmd::acSayToFriend), Sep(), Cmd(cmd::acSendBagsRep),
        Cmd(cmd::acReviewsAndOffers), Sep(), Cmd(cmd::acHelp), Cmd(cmd::acAbout)}},
  };
  return layout;
}

const std::vector<MenuItemSpec>& NavigationToolbarLayout() {
  // Its "Показать статьи" submenu uses the object name "dxShowArticles", which is the same string
  // ToolbarCommandGroups adds to the search group.
  static const std::vector<MenuItemSpec> layout = {
      Cmd(cmd::acBack), Cmd(cmd::acForward), Cmd(cmd::acStop), Cmd(cmd::acRefresh), Cmd(cmd::acSendArticleByMail),
      Cmd(cmd::acProjectHome), Sep(), Cmd(cmd::acRandArticle), Cmd(cmd::acSearch), Cmd(cmd::acGetNewArticles),
      Cmd(cmd::acSaveHTML), Cmd(cmd::acPrint), Sep(),
      Sub(QStringLiteral("&Показать статьи"), "dxShowArticles", ShowArticlesItems())};
  return layout;
}

std::vector<CommandGroup> ToolbarCommandGroups() {
  // The lambda is stored in a std::function so it can call itself through the captured reference
  // and so descend into submenus at any depth.
  std::function<CommandGroup(const QString&, const std::vector<MenuItemSpec>&)> group =
      [&group](const QString& caption, const std::vector<MenuItemSpec>& items) {
        // Each group starts with the given caption and with empty name and subgroup lists.
        CommandGroup g{caption, {}, {}};
        for (const MenuItemSpec& item : items) {
          // An item whose name is set becomes a command name in this group. Any other item is
          // handled as a submenu and converted recursively from its caption and children.
          if (item.name) g.names.emplace_back(item.name);
          else g.groups.push_back(group(item.caption, item.children));
        }
        return g;
      };
  std::vector<CommandGroup> groups;
  // The groups come out in menu-bar order, one for each top-level menu.
  for (const MenuSpec& menu : MainMenuLayout()) {
    groups.push_back(group(menu.caption, menu.items));
    // The navigation bar's "Показать статьи" stands with the search menu that holds its items.
    if (QLatin1String(menu.objectName) == QLatin1String("miSelect")) groups.back().names.emplace_back("dxShowArticles");
  }
  return groups;
}

const std::vector<MenuItemSpec>& TreeContextMenuLayout() {
  // Reuses the mark and note submenus of the edit menu, but with popup object names so they stay
  // apart from the main menu's objects.
  static const std::vector<MenuItemSpec> layout = {
      Cmd(cmd::acExpand), Cmd(cmd::acCollapse), Sep(), Cmd(cmd::acAddCategory), Cmd(cmd::acAddArticle), Cmd(cmd::acMove),
      Cmd(cmd::acDelArticleOrCat), Sep(), Cmd(cmd::edCaption), Sep(),
      Sub(QStringLiteral("&Отметить статью как"), "miMarkArticlePopup", MarkItems()), Sep(),
      Cmd(cmd::acArticlesProperties), Sub(QStringLiteral("Примечание"), "dxNotePopup", NoteItems()), Sep(),
      Cmd(cmd::acTreeStat), Sep(), Cmd(cmd::acShowFoundedArticles)};
  return layout;
}

const std::vector<MenuItemSpec>& SearchContextMenuLayout() {
  // Repeats parts of the search menu under popup object names and adds the mark submenu and the
  // tree-list command.
  static const std::vector<MenuItemSpec> layout = {
      Cmd(cmd::acAllArticlesList), Sep(),
      Sub(QStringLiteral("&Авторы"), "miAuthorsPopup",
          {Cmd(cmd::acAuthors), Cmd(cmd::acAuthorsRating), Sep(), Cmd(cmd::acHowToBeAuthor)}),
      Sep(), Cmd(cmd::acSearch), Cmd(cmd::acSearchInArticlesText), Sep(), Cmd(cmd::acPointer),
      Cmd(cmd::acRandArticle), Sub(QStringLiteral("&Показать статьи"), "miShowArticlesPopup", ShowArticlesItems()), Sep(),
      Sub(QStringLiteral("&Отметить статью как"), "miMarkSearchPopup", MarkItems()), Sep(), Cmd(cmd::acTreeList)};
  return layout;
}

}  // namespace lrv
