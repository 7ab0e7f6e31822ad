/*
 * Generates the text of a desktop entry and of a shared-mime-info package for the program and its
 * file types. Type names must pass UsableName before they become MIME or icon names, and a type
 * whose name fails is left out of both texts. Glob patterns are filtered by UsablePattern, while
 * XmlEscape, DesktopExecArgument and MagicText quote or nest values as each format needs.
 */
#include "platform/desktop_files.h"

#include <algorithm>

namespace lrv {

namespace {

// Escapes the five XML special characters, so a<b&c becomes a&lt;b&amp;c.
std::string XmlEscape(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      // Bytes of 0x80 and above pass through unchanged, so UTF-8 text survives; control characters
      // other than tab and newline become spaces.
      default:
        // Control characters are not allowed in XML 1.0 at all.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n') out.push_back(c);
        else out.push_back(' ');
    }
  }
  return out;
}

// Requires a non-empty name of lowercase ASCII letters, digits and hyphens only: my-type passes,
// while MyType and my_type fail.
bool UsableName(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
  });
}

// Always produces eight lowercase hex digits after 0x, so 26 gives 0x0000001a.
std::string Hex(std::uint32_t v) {
  static const char* digits = "0123456789abcdef";
  std::string out = "0x";
  for (int shift = 28; shift >= 0; shift -= 4) out.push_back(digits[(v >> shift) & 0xF]);
  return out;
}

// Nested matches: each inner one is tested only when the outer one holds.
std::string MagicText(const std::vector<ContentMatch>& content) {
  // Each match opens one level deeper, and the second loop closes them innermost first, so two
  // matches nest as match, match, /match, /match.
  std::string out = "    <magic>\n";
  std::string indent = "      ";
  for (const ContentMatch& m : content) {
    out += indent + "<match type=\"little32\" offset=\"" + std::to_string(m.offset) + "\" value=\"" + Hex(m.value) +
           "\"";
    // A full mask is the default, so the attribute is omitted.
    if (m.mask != 0xFFFFFFFF) out += " mask=\"" + Hex(m.mask) + "\"";
    out += ">\n";
    indent += "  ";
  }
  for (std::size_t i = 0; i < content.size(); ++i) {
    indent.resize(indent.size() - 2);
    out += indent + "</match>\n";
  }
  return out + "    </magic>\n";
}

}  // namespace

// Inside the quotes, a backslash goes before each ", `, $ and \, and % becomes %%; the whole
// quoted text then gets value escapes. An argument containing one backslash therefore comes out
// with four.
std::string DesktopExecArgument(const std::string& argument) {
  std::string quoted = "\"";
  for (char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted.push_back('\\');
    if (c == '%') quoted.push_back('%');
    quoted.push_back(c);
  }
  quoted.push_back('"');
  // The value-level escapes apply on top of the quoting.
  std::string value;
  for (char c : quoted) {
    switch (c) {
      case '\\': value += "\\\\"; break;
      case '\n': value += "\\n"; break;
      case '\r': value += "\\r"; break;
      case '\t': value += "\\t"; break;
      default: value.push_back(c);
    }
  }
  return value;
}

std::string MimeTypeOf(const std::string& name) {
  // Returns an empty string for an unusable name, and every caller treats empty as a reason to
  // skip.
  return UsableName(name) ? "application/x-lorvane-" + name : std::string();
}

std::string IconNameOf(const std::string& name) {
  return UsableName(name) ? "application-x-lorvane-" + name : std::string();
}

// A subtype uses its parent's icon when the parent name is usable; otherwise the type's own name
// is used.
std::string TypeIconName(const FileTypeRegistration& type) {
  return IconNameOf(MimeTypeOf(type.parent).empty() ? type.name : type.parent);
}

// Allows only letters, digits, _, -, . and *, and requires at least one character other than * and
// ., so *.abc passes while *.* and the empty pattern fail.
bool UsablePattern(const std::string& pattern) {
  const bool safe = std::all_of(pattern.begin(), pattern.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.' || c == '*';
  });
  return safe && pattern.find_first_not_of("*.") != std::string::npos;
}

std::string DesktopEntryText(const std::filesystem::path& program, const std::vector<FileTypeRegistration>& types,
                             const std::string& iconName) {
  // Builds a semicolon-terminated list of the MIME names of the usable types.
  std::string mimeTypes;
  for (const auto& type : types)
    if (const std::string mime = MimeTypeOf(type.name); !mime.empty()) mimeTypes += mime + ";";
  // The program path is quoted as a single Exec argument, and %f asks for one file.
  std::string out =
      "[Desktop Entry]\n"
      "Type=Application\n"
      "Version=1.0\n"
      "Name=Lorvane 6 Pro\n"
      "GenericName=Article Catalogue\n"
      "GenericName[ru]=Каталог статей\n"
      "Comment=Keep, search and read an archive of programming articles\n"
      "Comment[ru]=Хранение, поиск и чтение архива статей по программированию\n"
      "Keywords=articles;programming;catalogue;archive;\n"
      "Keywords[ru]=статьи;программирование;каталог;архив;\n"
      "Exec=" + DesktopExecArgument(program.string()) + " %f\n"
      "Terminal=false\n"
      "StartupWMClass=lorvane\n"
      "Categories=Development;Documentation;\n";
  // The Icon and MimeType keys are written only when they have a value.
  if (!iconName.empty()) out += "Icon=" + iconName + "\n";
  if (!mimeTypes.empty()) out += "MimeType=" + mimeTypes + "\n";
  return out;
}

std::string MimePackageText(const std::vector<FileTypeRegistration>& types) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
  for (const auto& type : types) {
    const std::string mime = MimeTypeOf(type.name);
    if (mime.empty()) continue;
    out += "  <mime-type type=\"" + mime + "\">\n";
    out += "    <comment>" + XmlEscape(type.description) + "</comment>\n";
    // A sub-class-of element appears only when the parent name is usable.
    if (const std::string parent = MimeTypeOf(type.parent); !parent.empty())
      out += "    <sub-class-of type=\"" + parent + "\"/>\n";
    // type.icon only decides whether the element appears; its name comes from TypeIconName, so a
    // subtype points at its parent's icon.
    if (!type.icon.empty()) out += "    <icon name=\"" + TypeIconName(type) + "\"/>\n";
    for (const std::string& pattern : type.patterns)
      if (UsablePattern(pattern)) out += "    <glob pattern=\"" + pattern + "\"/>\n";
    // Magic rules are written only when content matches are given.
    if (!type.content.empty()) out += MagicText(type.content);
    out += "  </mime-type>\n";
  }
  out += "</mime-info>\n";
  return out;
}

}  // namespace lrv
