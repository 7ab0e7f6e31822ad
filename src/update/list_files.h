#pragma once
// The two list files of the project web site and what their lines may ask
// for. "new_articles.txt" names new articles (file|category|subcategory|
// title|), "articles_files.txt" the pictures and archives their pages use
// (article file|linked path). Both come from a site the program does not
// control, so a line becomes a local path or a catalogue entry only after
// the checks below.
//
// Texts are Windows-1251 bytes; reasons are UTF-8 (they reach a screen or
// the command line).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lrv {

inline constexpr std::string_view kNewArticlesFile = "new_articles.txt";
inline constexpr std::string_view kArticlesFilesFile = "articles_files.txt";
inline constexpr std::string_view kHeadFile = "Head.txt";

struct NewArticleLine {
  std::string file;
  std::string category;
  std::string subcategory;
  std::string title;
  int separators = 0;  // "|" in the line; a well-formed line has at least 3
};

struct LinkedFileLine {
  std::string article;  // empty when the line has no "|"
  std::string path;     // "images/..." or "archives/..."
  bool hasSeparator = false;
};

// nullopt for a line that is empty after trimming. The fields are taken as
// they stand, spaces included; the title is the rest of the line after the
// third "|" without its last character (the closing "|").
std::optional<NewArticleLine> ParseNewArticleLine(std::string_view line);
// nullopt for a line that is empty after trimming; the path is everything
// after the first "|".
std::optional<LinkedFileLine> ParseLinkedFileLine(std::string_view line);

// Why a stored name from a list file may not become a path under BaseDir
// (nullopt: it may). Refused: empty, absolute, a drive letter, a root or UNC
// prefix, an empty, "." or ".." segment (either separator), a control byte,
// a name too long for a file system.
// A linked path must also start with "images/" or "archives/"; an article
// must be a web page (.html, .htm, .shtml, .shtm, .xml, .mht), so a list can
// never name the catalogue or a settings file.
enum class StoredNameKind { Article, Linked };
std::optional<std::string> StoredNameProblem(std::string_view name, StoredNameKind kind);

// The local path of a checked stored name: BaseDir + name, the existing
// file found without regard to case as elsewhere in the program. nullopt
// when the path, with every link on the way resolved, leaves BaseDir.
// (One name; a run uses one ArchiveFolder for all of its names.)
std::optional<std::filesystem::path> LocalPathUnder(const std::filesystem::path& baseDir, std::string_view name);

// Why a new-article line may not reach the catalogue (nullopt: it may):
// too few fields, a refused file name, or a category, subcategory or title
// that breaks the title rules the user's own edits obey.
std::optional<std::string> NewArticleLineProblem(const NewArticleLine& line);
std::optional<std::string> LinkedFileLineProblem(const LinkedFileLine& line);

// The address of a stored name on the site: root + prefix + the name with
// "\" turned into "/" and every byte outside the unreserved set (and "/")
// percent-encoded.
std::string SiteAddress(std::string_view siteRoot, std::string_view prefix, std::string_view storedName);

}  // namespace lrv
