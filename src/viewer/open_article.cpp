/*
 * Builds the warning for an article whose file is missing and finds a catalogue article's file
 * under BaseDir from its stored name. ExistingArticleFileOrWarn joins the two: it resolves the
 * path with ArticleFile and, when no regular file is there, shows the warning. tlMainDblClick
 * applies this to the one selected tree article and hands the file's Windows-1251 address to the
 * browser history.
 */
#include "viewer/open_article.h"

#include <filesystem>
#include <system_error>

#include "base/paths.h"
#include "base/text.h"
#include "viewer/addresses.h"

namespace lrv::viewer {

std::string MissingArticleFileText(std::string_view baseDir, std::string_view fileName) {
  // Both paths are converted from Windows-1251 to UTF-8 because the warning text is UTF-8; the
  // site path always uses forward slashes under "/base/".
  const std::string localPath = text::Cp1251ToUtf8(std::string(baseDir) + std::string(fileName));
  const std::string sitePath = ProjectSiteRoot() + "/base/" + text::Cp1251ToUtf8(fileName);
  return "Файл \"" + localPath +
         "\" не существует!\n\r\n\rВНИМАНИЕ!\n\r\n\rЗагрузить все архивы статей можно с web-сайта "
         "этого проекта:\n\r" +
         ProjectSiteRoot() +
         "\n\r\n\rЕсли не хватает только этой работы, и Вы уверены, что она была добавлена не Вами, а "
         "входила в стандартную поставку, тогда её можно загрузить по адресу:\n\r\"" +
         sitePath + "\"";
}

void ReportMissingArticleFile(Prompter& prompter, std::string_view baseDir, std::string_view fileName) {
  prompter.Warn(MissingArticleFileText(baseDir, fileName), kMissingArticleHelpContext);
}

std::filesystem::path ArticleFile(const Dirs& dirs, std::string_view storedName) {
  return StoredNameToPath(dirs.baseDir, storedName);
}

std::optional<std::filesystem::path> ExistingArticleFileOrWarn(const Dirs& dirs, Prompter& prompter,
                                                               std::string_view storedName) {
  std::filesystem::path file = ArticleFile(dirs, storedName);
  std::error_code error;
  // An empty name is reported without asking the disk. The error_code overload keeps
  // is_regular_file from throwing, so an error counts as missing, and so does a folder.
  if (storedName.empty() || !std::filesystem::is_regular_file(file, error)) {
    // The warning names BaseDir's address plus the name as stored, not the resolved path.
    ReportMissingArticleFile(prompter, BaseDirAddress(dirs), storedName);
    return std::nullopt;
  }
  return file;
}

std::optional<std::string> tlMainDblClick(ArticleViewer& viewer, Prompter& prompter) {
  Catalogue& catalogue = viewer.GetCatalogue();
  // No selection or several selected nodes do nothing and show no warning.
  if (catalogue.SelectedCount() != 1) return std::nullopt;
  const CatalogueNode* article = catalogue.SelectedNode(0);
  if (article == nullptr || !article->IsArticle()) return std::nullopt;
  const auto file = ExistingArticleFileOrWarn(viewer.GetDirs(), prompter, article->Value(ColFileName));
  if (!file) return std::nullopt;
  // The history records the address and returns the one the caller must navigate to.
  return viewer.History().GoToAddress(PathToAnsi(*file));
}

}  // namespace lrv::viewer
