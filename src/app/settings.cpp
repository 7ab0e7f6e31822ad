/*
 * Persists the main window's look between runs in two ini files and two registry values. Binary Qt
 * state (toolbar state and window geometry) is stored as base64 text so it fits an ini string
 * value. FormPlacement keeps the whole loaded ini in memory, so values it does not touch are
 * written back unchanged by Save.
 */
#include "app/settings.h"

#include <QMainWindow>

#include "base/files.h"
#include "base/text.h"
#include "platform/qt/qt_text.h"
#include "platform/registry.h"

namespace lrv {
namespace {

constexpr const char* kLayoutSection = "Layout";

std::string Latin(const QByteArray& bytes) { return bytes.toStdString(); }

}  // namespace

void SaveToolbarLayout(const QMainWindow& window, int style, const BarContents& bars, const std::filesystem::path& file) {
  IniFile ini;
  // Base64 turns the binary saveState blob into text; LoadToolbarLayout decodes it again.
  ini.Write(kLayoutSection, "State", Latin(window.saveState().toBase64()));
  ini.WriteInteger(kLayoutSection, "Style", style);
  WriteBarContents(ini, bars);
  // Every Save in this file is preceded by MakeWritable on the target file.
  MakeWritable(file);
  ini.Save(file);
}

std::optional<ToolbarLayout> LoadToolbarLayout(const std::filesystem::path& file) {
  auto ini = IniFile::Load(file);
  // A missing or unreadable file, or one without a "Layout" section, gives no layout at all.
  if (!ini || !ini->SectionExists(kLayoutSection)) return std::nullopt;
  ToolbarLayout layout;
  layout.state = QByteArray::fromBase64(QByteArray::fromStdString(ini->ReadString(kLayoutSection, "State", "")));
  layout.style = ini->ReadInteger(kLayoutSection, "Style", kStyleFlat);
  // A stored style outside 0..2, such as 5 or -1, falls back to kStyleFlat (2).
  if (layout.style < kStyleStandard || layout.style > kStyleFlat) layout.style = kStyleFlat;
  // The whole ini is moved into the result so the bar contents can be read from it later.
  layout.file = std::move(*ini);
  return layout;
}

bool FormPlacement::Load(const std::filesystem::path& file) {
  auto ini = IniFile::Load(file);
  if (!ini) return false;
  // When loading fails, the previously held values stay as they were.
  ini_ = std::move(*ini);
  return true;
}

void FormPlacement::RestoreGeometry(QMainWindow& window) const {
  // With no "Geometry" value stored, the window keeps its current geometry.
  if (auto g = ini_.Read(kSection, "Geometry"))
    window.restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(*g)));
}

void FormPlacement::StoreGeometry(const QMainWindow& window) {
  ini_.Write(kSection, "Geometry", Latin(window.saveGeometry().toBase64()));
}

std::optional<QString> FormPlacement::Property(const char* name) const {
  auto v = ini_.Read(kSection, name);
  if (!v) return std::nullopt;
  return FromAnsi(*v);
}

void FormPlacement::SetProperty(const char* name, const QString& value) {
  // Values are archive text; a character without a Windows-1251 form
  // becomes "?" rather than losing the whole file.
  ini_.Write(kSection, name, ToAnsi(value).value_or(std::string(value.size(), '?')));
}

void FormPlacement::Save(const std::filesystem::path& file) const {
  MakeWritable(file);
  ini_.Save(file);
}

RegistrySettings ReadRegistrySettings(Registry& registry) {
  RegistrySettings s;
  // Without the key, both fields stay empty optionals.
  if (!registry.KeyExists(RegistryRoot::CurrentUser, kSettingsKey)) return s;
  if (auto page = registry.ReadString(RegistryRoot::CurrentUser, kSettingsKey, "CurPage"))
    s.curPage = QString::fromStdString(*page);
  s.menuStyle = registry.ReadInteger(RegistryRoot::CurrentUser, kSettingsKey, "MenuStyle");
  return s;
}

void WriteRegistrySettings(Registry& registry, const QString& curPage, int menuStyle) {
  // If the key cannot be created, neither value is written.
  if (!registry.CreateKey(RegistryRoot::CurrentUser, kSettingsKey)) return;
  // An empty or whitespace-only page is stored as "about:blank".
  const QString page = curPage.trimmed().isEmpty() ? QStringLiteral("about:blank") : curPage;
  registry.WriteString(RegistryRoot::CurrentUser, kSettingsKey, "CurPage", page.toStdString());
  registry.WriteInteger(RegistryRoot::CurrentUser, kSettingsKey, "MenuStyle", menuStyle);
}

}  // namespace lrv
