#pragma once
// Taking a shell window down: the subsystems' objects (the browser host,
// the note panel, the index keeper...) watch the window's catalogue,
// which as a member of the window is destroyed before Qt deletes the
// window's children. A window's destructor calls this first.

class QObject;

namespace lrv {

// Deletes the window's children that are neither widgets nor layouts, the
// newest first, since later ones may use earlier ones.
void DeleteSubsystemObjects(QObject* window);

}  // namespace lrv
