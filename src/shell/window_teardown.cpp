/*
 * Gathers the window's children that are neither widgets nor layouts, newest first, and deletes
 * each one; a guarded pointer already nulled by an earlier deletion makes its delete do nothing.
 */
#include "shell/window_teardown.h"

#include <QLayout>
#include <QList>
#include <QObject>
#include <QPointer>

namespace lrv {

void DeleteSubsystemObjects(QObject* window) {
  QList<QPointer<QObject>> owned;
  for (QObject* child : window->children())
    if (!child->isWidgetType() && qobject_cast<QLayout*>(child) == nullptr) owned.prepend(child);
  for (const QPointer<QObject>& child : owned) delete child.data();
}

}  // namespace lrv
