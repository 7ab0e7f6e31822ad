#pragma once
// The page template "_template_.html" and what every generated page shares:
// the split at the body marker, the header edits, the article links and the
// crash-safe write. Texts are Windows-1251 bytes.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lrv {
class Disk;
}

namespace lrv::pages {

inline constexpr std::string_view kTemplateFile = "_template_.html";

// The marked lines of the template (UTF-8; compared as Windows-1251).
inline constexpr std::string_view kBodyMarker = "  <!-- ЗДЕСЬ ТЕЛО СТАТЬИ -->";
inline constexpr std::string_view kHeadingMarker = "<!-- begin -->";
inline constexpr std::string_view kTitleEnd = "</title>";
inline constexpr std::string_view kTitleImage = "src=\"images/title.jpg\" width=\"354\" height=";
inline constexpr std::string_view kTitleImagePhrase = "по следующим категориям:";
inline constexpr std::string_view kKeywordsMeta = "<meta Name=\"keywords\" Content=\"";

// The template's lines, or nullopt when BaseDir holds no template.
std::optional<std::vector<std::string>> ReadPageTemplate(const std::filesystem::path& baseDir);

// The template split at the first line equal to the body marker: the header
// is every line before it; the rest, marker included, is appended after the
// generated body. Without a marker the whole template is the header.
struct SplitTemplate {
  std::vector<std::string> header;
  std::vector<std::string> rest;
};
SplitTemplate SplitAtBodyMarker(const std::vector<std::string>& lines);

// `&`, `<`, `>` and `"` as entities: catalogue titles come from users and
// from the update service and must neither break the page nor run script.
std::string EscapeHtml(std::string_view text);
void AppendEscapedHtml(std::string& out, std::string_view text);

// The header edits: the line after the heading marker becomes the bold
// heading, the heading goes before "</title>", the title picture's caption
// and the keywords line get the keywords of `keywordTitle` (PageKeywords).
// The heading is catalogue text and is escaped here.
void ApplyPageHeader(std::vector<std::string>& header, std::string_view heading, std::string_view keywordTitle);

// Where the links of a page point: the prefix when it is not blank, else
// BaseDir as text (which must end with a folder separator).
struct PageLinks {
  std::string prefix;
  std::string baseDir;

  bool HasPrefix() const;
  // The text in front of an article's file name.
  const std::string& ArticleBase() const { return HasPrefix() ? prefix : baseDir; }
  // The folder of the pictures: prefix + "images/", or BaseDir + "images"
  // with this system's folder separator.
  std::string ImagesBase() const;
};

// BaseDir as link text: the folder in Windows-1251 with a separator at the end.
std::string BaseDirLinkText(const std::filesystem::path& baseDir);

// One article line of an index or authors page.
void WriteArticleLink(std::vector<std::string>& out, std::string_view title, const PageLinks& links,
                      std::string_view fileName);

// A generated page: its lines (CR LF between them on disk) and the name of
// its file in BaseDir.
struct GeneratedPage {
  std::vector<std::string> lines;
  std::string pageFile;
};

// Header edited, body, rest of the template.
std::vector<std::string> AssemblePage(SplitTemplate parts, std::vector<std::string> body);

// Writes the page's lines crash-safe with CR LF line ends, making a
// read-only old file writable first. Throws IoError; the old file then stays.
void WritePageFile(const std::filesystem::path& target, const std::vector<std::string>& lines);

// The file a page is written to: `folder` when it is not blank, else BaseDir.
std::filesystem::path PageTarget(const std::filesystem::path& baseDir, std::string_view folder,
                                 std::string_view pageFile);

// The last steps of every page command: the page is written into `folder`
// (BaseDir when blank) only when the program may write (a fixed disk), and
// the browser is sent to BaseDir + the page file either way, which this
// returns. Throws IoError when the page cannot be written.
std::filesystem::path PublishPage(Disk& disk, const std::filesystem::path& baseDir, std::string_view folder,
                                  const GeneratedPage& page);

}  // namespace lrv::pages
