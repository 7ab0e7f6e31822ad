#pragma once
// The structural analysis of the catalogue: how many categories,
// subcategories and articles there are, how many branches are empty, and how
// the articles divide by state, note and viewed mark; and the distribution
// of articles over the categories or the subcategories.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/paths.h"
#include "catalogue/catalogue.h"

namespace lrv {

// Captions of the windows (UTF-8).
inline constexpr std::string_view kTreeStatisticsCaption = "Структурный анализ дерева";
inline constexpr std::string_view kTreeStatisticsProgressCaption = "Анализ дерева";
inline constexpr std::string_view kTreeStatisticsCategoryText = "Категория: ";
inline constexpr std::string_view kDistributionCaption = "Распределение статей";
inline constexpr int kTreeStatisticsHelp = 5;
// Width of a shown count: five digits, zero-padded.
inline constexpr int kCountWidth = 5;

struct TreeStatistics {
  std::int64_t categories = 0;
  std::int64_t emptyCategories = 0;  // without subcategories
  std::int64_t subcategories = 0;
  std::int64_t emptySubcategories = 0;  // without articles
  std::int64_t articles = 0;
  std::int64_t favourite = 0;  // state "1"
  std::int64_t newArticles = 0;  // state "2"
  std::int64_t read = 0;  // state "3"
  std::int64_t unread = 0;  // any other state
  std::int64_t withNote = 0;
  std::int64_t withoutNote = 0;
  std::int64_t viewed = 0;  // column 4 not empty
  std::int64_t notViewed = 0;
};

// The notes folder, listed once: whether an article has a note without a
// file-system call per article. Answers as NoteFileForAddress and a
// regular-file test would: the exact name first, else the first entry of
// that name without regard to case.
class NoteListing {
 public:
  explicit NoteListing(const Dirs& dirs);
  bool HasNote(std::string_view articleFile) const;

 private:
  std::unordered_map<std::string, bool> exact_;   // name -> is a regular file
  std::unordered_map<std::string, bool> folded_;  // lower-case name -> the first such entry's answer
};

// What the statistics tell the progress window while counting.
class TreeStatisticsProgress {
 public:
  virtual ~TreeStatisticsProgress() = default;
  // Category `position` (1..count) is counted next; the status line shows
  // the previous position ("%d из %d").
  virtual void Category(int /*position*/, int /*count*/, const CatalogueNode& /*category*/) {}
  // Subcategory `position` (1..) of the current category.
  virtual void Subcategory(int /*position*/) {}
};

TreeStatistics CountTreeStatistics(const Catalogue& catalogue, const NoteListing& notes,
                                   TreeStatisticsProgress& progress);
TreeStatistics CountTreeStatistics(const Catalogue& catalogue, const NoteListing& notes);

// "0" prepended until the text is `width` characters long; a longer text
// stays whole.
std::string ZeroPad(std::string_view text, int width);
// A count as the windows show it: ZeroPad to five digits.
std::string CountText(std::int64_t count);

// For a category: the article total of the first category with at least one
// subcategory whose title matches (trimmed, without regard to case), else 0.
// For a subcategory: the article count of the first subcategory of that
// title (compared the same way), else 0.
std::int64_t ArticleCountOf(const Catalogue& catalogue, std::string_view title, bool isCategory);

// The rows of the distribution window in catalogue order: every category,
// or every subcategory of every category, with its own number of articles
// (shown as five zero-padded digits, so that sorting the column as text
// sorts it by number). Each row counts its own node, so two subcategories sharing a
// title each show their own count.
struct DistributionRow {
  std::string title;
  std::int64_t articles = 0;
  std::string CountColumn() const { return CountText(articles); }
};
std::vector<DistributionRow> DistributionRows(const Catalogue& catalogue, bool categories);

}  // namespace lrv
