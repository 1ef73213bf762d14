/*
 * Holds a single non-owning pointer to the installed service; the getter returns null until the
 * setter stores one.
 */
#include "engine/services/AdMediationService.h"

namespace Engine::Services {
namespace {
IAdMediationService*& Installed() {
  static IAdMediationService* service = nullptr;
  return service;
}
}  // namespace

IAdMediationService* AdMediationService() { return Installed(); }
void SetAdMediationService(IAdMediationService* service) { Installed() = service; }

}  // namespace Engine::Services
