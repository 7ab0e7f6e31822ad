/*
 * Declares one char-array constant per command name, each holding its own identifier as text, so
 * code that adds, executes or places a command writes the constant and the compiler checks the
 * name. Being inline constexpr, each constant is one entity with one address in every translation
 * unit that includes the header, and it is usable in constant expressions. The names run in byte
 * order: all the ac names first, then dx and ed.
 */
#pragma once
// The names of the commands, one constant each: a command is added,
// executed and placed in a menu by these, so a misspelt name fails to
// compile instead of leaving a menu place empty.

namespace lrv::cmd {

// The array holds the text and a terminating null, so sizeof(acAbout) is 8 for the seven
// characters of "acAbout"; a length taken from the array must drop that one byte. Each value
// repeats its identifier exactly, case included.
inline constexpr char acAbout[] = "acAbout";
inline constexpr char acAddArticle[] = "acAddArticle";
inline constexpr char acAddCategory[] = "acAddCategory";
inline constexpr char acAddLink[] = "acAddLink";
inline constexpr char acAdvices[] = "acAdvices";
inline constexpr char acAllArticlesList[] = "acAllArticlesList";
inline constexpr char acAppExit[] = "acAppExit";
inline constexpr char acAppInIE[] = "acAppInIE";
inline constexpr char acAppSettings[] = "acAppSettings";
inline constexpr char acArticlesLooked[] = "acArticlesLooked";
inline constexpr char acArticlesNotLooked[] = "acArticlesNotLooked";
inline constexpr char acArticlesProperties[] = "acArticlesProperties";
inline constexpr char acArticlesWithNote[] = "acArticlesWithNote";
inline constexpr char acArticlesWithoutNote[] = "acArticlesWithoutNote";
inline constexpr char acAuthors[] = "acAuthors";
inline constexpr char acAuthorsRating[] = "acAuthorsRating";
inline constexpr char acBack[] = "acBack";
inline constexpr char acBlank[] = "acBlank";
inline constexpr char acBrowserOptions[] = "acBrowserOptions";
inline constexpr char acCheckFavorite[] = "acCheckFavorite";
inline constexpr char acCheckNew[] = "acCheckNew";
// Spelt as it stands in both identifier and value. A string lookup compares character for
// character, so the two are only ever changed together.
inline constexpr char acCheckNonReaded[] = "acCheckNonReaded";
inline constexpr char acCheckReaded[] = "acCheckReaded";
inline constexpr char acCollapse[] = "acCollapse";
inline constexpr char acCopy[] = "acCopy";
inline constexpr char acDelAllNotes[] = "acDelAllNotes";
inline constexpr char acDelArticleOrCat[] = "acDelArticleOrCat";
inline constexpr char acExpand[] = "acExpand";
inline constexpr char acFindSubCat[] = "acFindSubCat";
inline constexpr char acFontSizeDown[] = "acFontSizeDown";
inline constexpr char acFontSizeUp[] = "acFontSizeUp";
inline constexpr char acForward[] = "acForward";
inline constexpr char acFullScreen[] = "acFullScreen";
inline constexpr char acGetNewArticles[] = "acGetNewArticles";
inline constexpr char acGetNews[] = "acGetNews";
inline constexpr char acGoAddress[] = "acGoAddress";
inline constexpr char acHelp[] = "acHelp";
inline constexpr char acHowToBeAuthor[] = "acHowToBeAuthor";
inline constexpr char acInterfaceEx[] = "acInterfaceEx";
inline constexpr char acInterfaceFlat[] = "acInterfaceFlat";
inline constexpr char acInterfaceStandard[] = "acInterfaceStandard";
inline constexpr char acLinks[] = "acLinks";
inline constexpr char acMove[] = "acMove";
inline constexpr char acNoteAdd[] = "acNoteAdd";
inline constexpr char acNoteDelete[] = "acNoteDelete";
inline constexpr char acNoteLoad[] = "acNoteLoad";
inline constexpr char acNoteLockPanel[] = "acNoteLockPanel";
inline constexpr char acNoteSave[] = "acNoteSave";
inline constexpr char acPointer[] = "acPointer";
inline constexpr char acPrint[] = "acPrint";
inline constexpr char acProjectHome[] = "acProjectHome";
// The command name that SearchCommands::OpenRandomArticle is listed under.
inline constexpr char acRandArticle[] = "acRandArticle";
inline constexpr char acRefresh[] = "acRefresh";
inline constexpr char acRestoreToolbars[] = "acRestoreToolbars";
inline constexpr char acReviewsAndOffers[] = "acReviewsAndOffers";
inline constexpr char acSaveBMP[] = "acSaveBMP";
inline constexpr char acSaveHTML[] = "acSaveHTML";
inline constexpr char acSaveJPEG[] = "acSaveJPEG";
inline constexpr char acSaveTXT[] = "acSaveTXT";
inline constexpr char acSayToFriend[] = "acSayToFriend";
inline constexpr char acSearch[] = "acSearch";
// Byte order puts a name before every longer name it prefixes, so acSearch comes first.
inline constexpr char acSearchInArticlesText[] = "acSearchInArticlesText";
inline constexpr char acSelectAll[] = "acSelectAll";
inline constexpr char acSendArticleByMail[] = "acSendArticleByMail";
inline constexpr char acSendBagsRep[] = "acSendBagsRep";
inline constexpr char acShortCuts[] = "acShortCuts";
inline constexpr char acShowFavorite[] = "acShowFavorite";
inline constexpr char acShowFoundedArticles[] = "acShowFoundedArticles";
inline constexpr char acShowNew[] = "acShowNew";
inline constexpr char acShowNonReaded[] = "acShowNonReaded";
inline constexpr char acShowReaded[] = "acShowReaded";
inline constexpr char acSortCount[] = "acSortCount";
inline constexpr char acSortName[] = "acSortName";
inline constexpr char acSortOrder[] = "acSortOrder";
inline constexpr char acSource[] = "acSource";
inline constexpr char acStop[] = "acStop";
inline constexpr char acToolbarsSettings[] = "acToolbarsSettings";
inline constexpr char acTreeClear[] = "acTreeClear";
inline constexpr char acTreeList[] = "acTreeList";
inline constexpr char acTreeLoad[] = "acTreeLoad";
inline constexpr char acTreeRedo[] = "acTreeRedo";
inline constexpr char acTreeSave[] = "acTreeSave";
inline constexpr char acTreeStat[] = "acTreeStat";
inline constexpr char acTreeUndo[] = "acTreeUndo";
inline constexpr char acVersionNews[] = "acVersionNews";
// The last three names start with dx and ed instead of ac, so byte order places them after every
// ac name.
inline constexpr char dxCatsList[] = "dxCatsList";
inline constexpr char dxSubCatsList[] = "dxSubCatsList";
inline constexpr char edCaption[] = "edCaption";

}  // namespace lrv::cmd
