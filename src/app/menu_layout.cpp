#include "app/menu_layout.h"


namespace lrv {
namespace {

std::vector<MenuItemSpec> ShowArticlesItems() {
  return {Cmd("acShowFavorite"), Cmd("acShowNew"), Cmd("acShowReaded"), Cmd("acShowNonReaded"), Sep(),
          Cmd("acArticlesWithNote"), Cmd("acArticlesWithoutNote"), Sep(), Cmd("acArticlesLooked"),
          Cmd("acArticlesNotLooked")};
}

std::vector<MenuItemSpec> MarkItems() {
  return {Cmd("acCheckFavorite"), Cmd("acCheckNew"), Cmd("acCheckReaded"), Cmd("acCheckNonReaded")};
}

std::vector<MenuItemSpec> NoteItems() {
  return {Cmd("acNoteAdd"), Cmd("acNoteDelete"), Sep(), Cmd("acNoteSave"), Cmd("acNoteLoad")};
}

}  // namespace

const std::vector<MenuSpec>& MainMenuLayout() {
  static const std::vector<MenuSpec> layout = {
      {QStringLiteral("&Сервис"), "miService",
       {Cmd("acGetNews"), Cmd("acGetNewArticles"), Sep(), Cmd("acTreeClear"), Cmd("acDelAllNotes"),
        Cmd("acTreeLoad"), Cmd("acTreeSave"), Sep(), Cmd("acTreeStat"), Sep(), Cmd("acAppInIE"), Sep(),
        Cmd("acAppExit")}},
      {QStringLiteral("&Правка"), "miEdit",
       {Cmd("acTreeUndo"), Cmd("acTreeRedo"), Sep(), Cmd("acAddCategory"), Cmd("acAddArticle"), Cmd("acMove"),
        Cmd("acDelArticleOrCat"), Sep(), Cmd("edCaption"), Sep(),
        Sub(QStringLiteral("&Отметить статью как"), "miMarkArticle", MarkItems()), Sep(),
        Cmd("acArticlesProperties"), Sub(QStringLiteral("Примечание"), "dxNote", NoteItems())}},
      {QStringLiteral("По&иск"), "miSelect",
       {Cmd("acAllArticlesList"), Sep(), Sub(QStringLiteral("Выбор по &категории"), "miChooseCat", {Cmd("dxCatsList")}),
        Sub(QStringLiteral("Выбор по подкатегор&ии"), "miChooseSubCat", {Cmd("dxSubCatsList")}), Cmd("acFindSubCat"), Sep(),
        Sub(QStringLiteral("&Авторы"), "miAuthors",
            {Cmd("acAuthors"), Cmd("acAuthorsRating"), Sep(), Cmd("acHowToBeAuthor")}),
        Sep(), Cmd("acSearch"), Cmd("acSearchInArticlesText"), Sep(), Cmd("acPointer"), Cmd("acRandArticle"),
        Sub(QStringLiteral("&Показать статьи"), "miShowArticles", ShowArticlesItems())}},
      {QStringLiteral("&Вид"), "miView",
       {Cmd("acRestoreToolbars"),
        Sub(QStringLiteral("&Интерфейс"), "miInterface",
            {Cmd("acInterfaceStandard"), Cmd("acInterfaceEx"), Cmd("acInterfaceFlat")}),
        Sep(), Cmd("acNoteLockPanel"), Sep(),
        Sub(QStringLiteral("&Дерево статей"), "miArticleTree",
            {Cmd("acTreeList"), Cmd("acShowFoundedArticles"), Sep(), Cmd("acExpand"), Cmd("acCollapse")}),
        Sub(QStringLiteral("Сор&тировать"), "miSort",
            {Cmd("acSortName"), Cmd("acSortCount"), Sep(), Cmd("acSortOrder")}),
        Sep(),
        Sub(QStringLiteral("&Размер шрифта статей"), "miFontSize",
            {Cmd("acFontSizeUp"), Cmd("acFontSizeDown")})}},
      {QStringLiteral("&Браузер"), "miBrowser",
       {Cmd("acBlank"), Sep(), Cmd("acSaveHTML"), Cmd("acPrint"), Cmd("acSource"), Sep(),
        Cmd("acBrowserOptions"), Sep(), Cmd("acBack"), Cmd("acForward"), Sep(), Cmd("acStop"),
        Cmd("acRefresh")}},
      {QStringLiteral("Спр&авка"), "miHelp",
       {Cmd("acVersionNews"), Cmd("acShortCuts"), Cmd("acAdvices"), Sep(), Cmd("acSendArticleByMail"),
        Cmd("acProjectHome"), Sep(), Cmd("acSayToFriend"), Sep(), Cmd("acSendBagsRep"),
        Cmd("acReviewsAndOffers"), Sep(), Cmd("acHelp"), Cmd("acAbout")}},
  };
  return layout;
}

const std::vector<MenuItemSpec>& NavigationToolbarLayout() {
  static const std::vector<MenuItemSpec> layout = {
      Cmd("acBack"), Cmd("acForward"), Cmd("acStop"), Cmd("acRefresh"), Cmd("acSendArticleByMail"),
      Cmd("acProjectHome"), Sep(), Cmd("acRandArticle"), Cmd("acSearch"), Cmd("acGetNewArticles"),
      Cmd("acSaveHTML"), Cmd("acPrint"), Sep(),
      Sub(QStringLiteral("&Показать статьи"), "dxShowArticles", ShowArticlesItems())};
  return layout;
}

const std::vector<MenuItemSpec>& TreeContextMenuLayout() {
  static const std::vector<MenuItemSpec> layout = {
      Cmd("acExpand"), Cmd("acCollapse"), Sep(), Cmd("acAddCategory"), Cmd("acAddArticle"), Cmd("acMove"),
      Cmd("acDelArticleOrCat"), Sep(), Cmd("edCaption"), Sep(),
      Sub(QStringLiteral("&Отметить статью как"), "miMarkArticlePopup", MarkItems()), Sep(),
      Cmd("acArticlesProperties"), Sub(QStringLiteral("Примечание"), "dxNotePopup", NoteItems()), Sep(),
      Cmd("acTreeStat"), Sep(), Cmd("acShowFoundedArticles")};
  return layout;
}

const std::vector<MenuItemSpec>& SearchContextMenuLayout() {
  static const std::vector<MenuItemSpec> layout = {
      Cmd("acAllArticlesList"), Sep(),
      Sub(QStringLiteral("&Авторы"), "miAuthorsPopup",
          {Cmd("acAuthors"), Cmd("acAuthorsRating"), Sep(), Cmd("acHowToBeAuthor")}),
      Sep(), Cmd("acSearch"), Cmd("acSearchInArticlesText"), Sep(), Cmd("acPointer"),
      Cmd("acRandArticle"), Sub(QStringLiteral("&Показать статьи"), "miShowArticlesPopup", ShowArticlesItems()), Sep(),
      Sub(QStringLiteral("&Отметить статью как"), "miMarkSearchPopup", MarkItems()), Sep(), Cmd("acTreeList")};
  return layout;
}

}  // namespace lrv
