/*
 * Adjusts the camera once, at Start, and only when its mode is None, so a mode chosen earlier is
 * not overwritten; an object without a camera is left alone.
 */
#include "hero/EnableCameraDepthInForward.h"

#include "platform/core/Camera.h"
#include "platform/core/Object.h"
#include "platform/data/TypeBuilder.h"

namespace qd {

void EnableCameraDepthInForward::Register() { TypeBuilder<EnableCameraDepthInForward>("EnableCameraDepthInForward"); }

void EnableCameraDepthInForward::Start() {
  Camera* camera = GetComponent<Camera>();
  if (camera != nullptr && camera->depthTextureMode == Camera::DepthTextureMode::None)
    camera->depthTextureMode = Camera::DepthTextureMode::Depth;
}

}  // namespace qd
