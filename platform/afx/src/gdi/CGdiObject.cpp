// The framework's GDI object owners and the maps behind FromHandle: permanent objects (those
// that own their handle) are found by handle; any other handle gets a temporary wrapper that
// never deletes it and lives until DeleteTempMap.
#include "afx/CGdiObject.h"

#include <map>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "afx/CBitmap.h"
#include "afx/CBrush.h"
#include "afx/CFont.h"
#include "afx/CPen.h"

namespace {

std::unordered_map<HGDIOBJ, CGdiObject*>& permanent() {
  // Never destroyed: objects may still be released while the process exits.
  static auto* objects = new std::unordered_map<HGDIOBJ, CGdiObject*>();
  return *objects;
}

std::map<std::pair<HGDIOBJ, std::type_index>, std::unique_ptr<CGdiObject>>& temporary() {
  // Never destroyed: objects may still be released while the process exits.
  static auto* objects = new std::map<std::pair<HGDIOBJ, std::type_index>, std::unique_ptr<CGdiObject>>();
  return *objects;
}

template <typename T>
T* from_handle(HGDIOBJ handle) {
  if (handle == nullptr) return nullptr;
  auto found = permanent().find(handle);
  if (found != permanent().end())
    if (T* typed = dynamic_cast<T*>(found->second)) return typed;
  auto& temps = temporary();
  const auto key = std::make_pair(handle, std::type_index(typeid(T)));
  auto temp = temps.find(key);
  if (temp == temps.end()) {
    auto wrapper = std::make_unique<T>();
    wrapper->m_hObject = handle;  // not Attach: a temporary is not the owner
    temp = temps.emplace(key, std::move(wrapper)).first;
  }
  return static_cast<T*>(temp->second.get());
}

}  // namespace

CGdiObject::~CGdiObject() {
  // A handle still selected into a DC cannot be deleted; it stays with the DC (as on Windows,
  // where it then leaks), but this object must leave the map, or FromHandle would hand out a
  // destroyed object.
  if (!DeleteObject()) Detach();
}

BOOL CGdiObject::Attach(HGDIOBJ object) {
  if (m_hObject != nullptr || object == nullptr) return FALSE;
  m_hObject = object;
  permanent()[object] = this;
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ object = m_hObject;
  if (object != nullptr) {
    auto found = permanent().find(object);
    if (found != permanent().end() && found->second == this) permanent().erase(found);
  }
  m_hObject = nullptr;
  return object;
}

BOOL CGdiObject::DeleteObject() {
  if (m_hObject == nullptr) return FALSE;
  // A temporary wrapper does not own its handle.
  auto found = permanent().find(m_hObject);
  if (found == permanent().end() || found->second != this) {
    m_hObject = nullptr;
    return FALSE;
  }
  if (!::DeleteObject(m_hObject)) return FALSE;  // still selected somewhere: kept
  Detach();
  return TRUE;
}

int CGdiObject::GetObject(int size, LPVOID buffer) const { return ::GetObjectA(m_hObject, size, buffer); }

UINT CGdiObject::GetObjectType() const { return ::GetObjectType(m_hObject); }

BOOL CGdiObject::CreateStockObject(int index) { return Attach(::GetStockObject(index)); }

CGdiObject* CGdiObject::FromHandle(HGDIOBJ object) {
  if (object == nullptr) return nullptr;
  auto found = permanent().find(object);
  if (found != permanent().end()) return found->second;
  switch (::GetObjectType(object)) {
    case OBJ_FONT: return from_handle<CFont>(object);
    case OBJ_PEN: return from_handle<CPen>(object);
    case OBJ_BRUSH: return from_handle<CBrush>(object);
    case OBJ_BITMAP: return from_handle<CBitmap>(object);
    default: return from_handle<CGdiObject>(object);
  }
}

void CGdiObject::DeleteTempMap() {
  auto& temps = temporary();
  for (auto& [key, wrapper] : temps) wrapper->m_hObject = nullptr;
  temps.clear();
}

CFont* CFont::FromHandle(HFONT font) { return from_handle<CFont>(font); }
CPen* CPen::FromHandle(HPEN pen) { return from_handle<CPen>(pen); }
CBrush* CBrush::FromHandle(HBRUSH brush) { return from_handle<CBrush>(brush); }
CBitmap* CBitmap::FromHandle(HBITMAP bitmap) { return from_handle<CBitmap>(bitmap); }
