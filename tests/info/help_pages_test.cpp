// The help against the program: every help context number the sources
// use leads to a topic, and every link of the help leads somewhere.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
// The source root comes from the build as LRV_SOURCE_DIR, and the help pages and project file sit
// in its help folder.
const fs::path kSource = LRV_SOURCE_DIR;
const fs::path kHelp = kSource / "help";

std::string ReadFile(const fs::path& file) {
  // The whole file is read as bytes. A file that cannot be opened gives an empty string.
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The arguments of the call whose "(" is at `open`, split at the commas of
// its own level; string and character literals are skipped whole.
std::vector<std::string> CallArguments(const std::string& code, std::size_t open) {
  // Starts with one empty argument, so "f()" gives a single empty entry.
  std::vector<std::string> args(1);
  int depth = 0;
  for (std::size_t i = open; i < code.size(); ++i) {
    const char c = code[i];
    // A literal is skipped whole, with a backslash skipping the character after it. This way a
    // comma or bracket inside quotes neither splits an argument nor changes the depth. Only
    // literals at the call's own level are kept, and one inside nested brackets is dropped from
    // the text.
    if (c == '"' || c == '\'') {
      const std::size_t start = i;
      for (++i; i < code.size() && code[i] != c; ++i)
        if (code[i] == '\\') ++i;
      if (depth == 1) args.back() += code.substr(start, i - start + 1);
      continue;
    }
    if (c == '(' || c == '{' || c == '[') {
      // The call's own opening bracket is not part of any argument, but nested brackets are kept
      // in the text.
      if (depth++ == 0) continue;
    } else if (c == ')' || c == '}' || c == ']') {
      // The bracket matching the call's own closes it and ends the scan. If no match is found, an
      // empty list is returned.
      if (--depth == 0) return args;
    } else if (c == ',' && depth == 1) {
      args.emplace_back();
      continue;
    }
    // Characters of nested calls and braces, commas included, build up in the current argument.
    // For example, Confirm(F(k, {x, y}), 41) gives "F(k, {x, y})" and " 41".
    args.back() += c;
  }
  return {};
}

std::string Trimmed(const std::string& s) {
  // Text of only spaces, tabs or line breaks trims to an empty string.
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// Only plain decimal digits count: no sign or spaces, and empty text is not a number.
bool IsNumber(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

// The cast keeps chars with the high bit set, such as bytes of UTF-8 text, out of the negative
// range isalnum does not accept.
bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Positions of `name` as a whole identifier in `code`.
std::vector<std::size_t> Occurrences(const std::string& code, const std::string& name) {
  std::vector<std::size_t> at;
  // Each search starts one past the previous hit. A match counts only if no identifier character
  // is next to it on either side, so "Warn" is not found inside "WarnAll" or "myWarn".
  for (std::size_t i = code.find(name); i != std::string::npos; i = code.find(name, i + 1)) {
    const bool startsWord = i == 0 || !IsIdentifierChar(code[i - 1]);
    const bool endsWord = i + name.size() >= code.size() || !IsIdentifierChar(code[i + name.size()]);
    if (startsWord && endsWord) at.push_back(i);
  }
  return at;
}

// Where each help context number appears in the sources: named constants
// ("kSomethingHelp = 35"), literal numbers in message boxes
// (Inform/Warn/Error/Confirm: the second argument) and in help buttons
// (ShowContext, AddDialogButtons: the last argument).
std::map<int, std::string> ContextsUsedInSources() {
  // A number keeps the first file it was found in, because emplace ignores later ones.
  std::map<int, std::string> used;
  // An identifier starting with k and containing Help, assigned a plain number and ending with a
  // semicolon.
  const std::regex constant(R"(\bk\w*Help\w*\s*=\s*(\d+)\s*;)");
  for (const auto& entry : fs::recursive_directory_iterator(kSource / "src")) {
    const auto ext = entry.path().extension();
    if (ext != ".cpp" && ext != ".h") continue;
    const std::string code = ReadFile(entry.path());
    const std::string where = fs::relative(entry.path(), kSource).string();
    // Constants: the lines that name one, each matched on its own.
    for (std::size_t at = code.find("Help"); at != std::string::npos; at = code.find("Help", at + 1)) {
      // For a hit on the first line rfind gives npos, and npos + 1 wraps to 0, the start of the
      // text.
      const std::size_t lineStart = code.rfind('\n', at) + 1;
      // On the last line find gives npos, and substr then takes the rest of the text.
      const std::string line = code.substr(lineStart, code.find('\n', at) - lineStart);
      std::smatch m;
      // A line with several "Help" mentions is matched once per mention, but the repeats add
      // nothing.
      if (std::regex_search(line, m, constant)) used.emplace(std::stoi(m[1]), where);
    }
    for (const std::string name : {"Inform", "Warn", "Error", "Confirm", "ShowContext", "AddDialogButtons"}) {
      for (std::size_t at : Occurrences(code, name)) {
        std::size_t open = at + name.size();
        while (open < code.size() && std::isspace(static_cast<unsigned char>(code[open]))) ++open;
        // Mentions not followed by "(" after optional spaces are not calls and are skipped.
        if (open >= code.size() || code[open] != '(') continue;
        const auto args = CallArguments(code, open);
        std::string context;
        if (name == "ShowContext" || name == "AddDialogButtons") {
          if (!args.empty()) context = Trimmed(args.back());
        } else if (args.size() >= 2) {
          context = Trimmed(args[1]);
        }
        // Arguments that are not literal numbers, such as a named constant, are ignored here.
        // Constants are found by the pattern above.
        if (IsNumber(context)) used.emplace(std::stoi(context), where);
      }
    }
  }
  return used;
}

// The page a help keyword points to and the place on it, with an empty anchor if the reference has
// no "#".
struct Keyword {
  std::string file, anchor;
};

// "context-N" keywords of the help project: context -> topic.
std::map<int, Keyword> ContextTopics() {
  std::map<int, Keyword> topics;
  const std::string project = ReadFile(kHelp / "lorvane.qhp");
  // Only keywords whose id attribute comes before ref inside the tag are matched. The part after
  // "#" is optional.
  const std::regex keyword(R"re(<keyword[^>]*\bid="context-(\d+)"[^>]*\bref="([^"#]+)(?:#([^"]*))?")re");
  for (std::sregex_iterator m(project.begin(), project.end(), keyword), end; m != end; ++m)
    EXPECT_TRUE(topics.emplace(std::stoi((*m)[1]), Keyword{(*m)[2], (*m)[3]}).second) << "context " << (*m)[1] << " twice";
  return topics;
}

std::set<std::string> Anchors(const std::string& page) {
  std::set<std::string> ids;
  // Every id attribute on the page counts as a place, whatever element carries it.
  const std::regex id(R"re(\bid="([^"]+)")re");
  for (std::sregex_iterator m(page.begin(), page.end(), id), end; m != end; ++m) ids.insert((*m)[1]);
  return ids;
}

// Whether "file#anchor" names an existing page of the help and a place on it.
std::string Unresolved(const std::string& file, const std::string& anchor) {
  if (!fs::is_regular_file(kHelp / file)) return "no page " + file;
  // The cache is static, so each page is read once for all tests in this run.
  static std::map<std::string, std::set<std::string>> anchors;  // per page, read once
  if (!anchors.count(file)) anchors[file] = Anchors(ReadFile(kHelp / file));
  if (!anchor.empty() && !anchors[file].count(anchor)) return "no place #" + anchor + " on " + file;
  return {};
}

TEST(HelpPages, EveryContextTheProgramUsesHasATopicThatExplainsIt) {
  const auto used = ContextsUsedInSources();
  const auto topics = ContextTopics();
  // Fewer than 31 contexts means the scan itself failed, not that the help is complete.
  ASSERT_GT(used.size(), 30u) << "the scan of the sources found too little to be right";
  for (const auto& [context, where] : used) {
    const auto topic = topics.find(context);
    if (topic == topics.end()) {
      ADD_FAILURE() << "help context " << context << " (" << where << ") has no topic in help/lorvane.qhp";
      continue;
    }
    // The topic is the message's own section, not just some page.
    if (context != 0) {
      EXPECT_EQ(topic->second.anchor, "c" + std::to_string(context)) << "context " << context;
    }
  }
}

TEST(HelpPages, EveryReferenceOfTheHelpProjectResolves) {
  // Keyword topics are checked first with their context in the message, then every ref of the
  // project, the keywords among them.
  for (const auto& [context, topic] : ContextTopics())
    EXPECT_EQ(Unresolved(topic.file, topic.anchor), "") << "context " << context;
  const std::string project = ReadFile(kHelp / "lorvane.qhp");
  const std::regex ref(R"re(\bref="([^"#]+)(?:#([^"]*))?")re");
  int refs = 0;
  for (std::sregex_iterator m(project.begin(), project.end(), ref), end; m != end; ++m, ++refs)
    EXPECT_EQ(Unresolved((*m)[1], (*m)[2]), "") << (*m)[0];
  EXPECT_GT(refs, 0);
}

TEST(HelpPages, EveryLinkOfEveryPageResolvesAndEveryPageIsInTheContents) {
  const std::string project = ReadFile(kHelp / "lorvane.qhp");
  // An empty file part, as in href="#c3", refers to the page itself.
  const std::regex link(R"re(\bhref="([^"#]*)(?:#([^"]*))?")re");
  int pages = 0;
  for (const auto& entry : fs::directory_iterator(kHelp)) {
    if (entry.path().extension() != ".html") continue;
    ++pages;
    const std::string name = entry.path().filename().string();
    const std::string page = ReadFile(entry.path());
    for (std::sregex_iterator m(page.begin(), page.end(), link), end; m != end; ++m) {
      const std::string target = (*m)[1].str().empty() ? name : (*m)[1].str();
      EXPECT_EQ(Unresolved(target, (*m)[2]), "") << name << ": " << (*m)[0];
    }
    // Each page must be named in the project as an exact ref of the page alone, without an anchor.
    EXPECT_NE(project.find("ref=\"" + name + "\""), std::string::npos) << name << " is missing from the contents";
    EXPECT_NE(page.find("<title>"), std::string::npos) << name;
  }
  // More than ten pages must be found, so an empty or wrong help folder fails.
  EXPECT_GT(pages, 10);
}

// The scanner itself, on the shapes of call the sources use.
TEST(HelpPages, ScannerReadsTheContextArgument) {
  // The first call has a comma and brackets inside a string. The second nests a call and a brace
  // list with their own commas inside its first argument.
  const std::string code = R"x(prompter.Warn("a, (b)", 28); box.Confirm(FillPlaceholders(k, {x, y}), 41);)x";
  const auto first = CallArguments(code, code.find('('));
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(Trimmed(first[1]), "28");
  // Plus 7 skips "Confirm" and points at its opening bracket.
  const auto second = CallArguments(code, code.find("Confirm(") + 7);
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(Trimmed(second[1]), "41");
}

}  // namespace
