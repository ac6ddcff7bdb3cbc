/*
 * A free camera kept as an eye point and a right, up and forward frame. Every change rebuilds the
 * view matrix from these vectors and, when a GPU is attached, hands it over. The stored yaw, pitch
 * and roll only record what was set; the matrix never reads them.
 */
#include "render/KC_CAMERA.h"

#include <cmath>

#include "render/gpu.h"

namespace KOR {

KC_CAMERA::KC_CAMERA(GPU* gpu, float width, float height) : device(gpu) {
  // Where the screen view looks from, so a camera starts on the same picture.
  eye = KS_VECTOR3(width / 2.0f, -height / 2.0f, -(height / 2.0f) / std::tan(3.1415927f / 8.0f));
  eye_copy = eye;
  update_view();
}

void KC_CAMERA::update_view() {
  view_matrix.set_identity();
  forward.normalize();
  // Rebuilding right, then up, from forward keeps the three perpendicular however far rounding has
  // drifted them.
  right = up.cross(forward);
  right.normalize();
  up = forward.cross(right);
  up.normalize();
  float* m = view_matrix.m;
  m[0] = right.x, m[1] = up.x, m[2] = forward.x, m[3] = 0.0f;
  m[4] = right.y, m[5] = up.y, m[6] = forward.y, m[7] = 0.0f;
  m[8] = right.z, m[9] = up.z, m[10] = forward.z, m[11] = 0.0f;
  // The axes go in as columns and the negated eye projections as the last row, so a point maps to
  // its offsets along right, up and forward from the eye.
  m[12] = -eye.dot(right), m[13] = -eye.dot(up), m[14] = -eye.dot(forward), m[15] = 1.0f;
  if (device != nullptr) device->set_matrix(GPU_MATRIX::VIEW, view_matrix.data());
}

void KC_CAMERA::set_position(float x, float y, float z) {
  eye.set(x, y, z);
  eye_copy = eye;
  update_view();
}

void KC_CAMERA::set_eye_x(float value) { set_position(value, eye.y, eye.z); }

void KC_CAMERA::set_eye_y(float value) { set_position(eye.x, value, eye.z); }

void KC_CAMERA::set_eye_z(float value) { set_position(eye.x, eye.y, value); }

void KC_CAMERA::move(float a, float b, float c) {
  eye += forward * a + right * b + up * c;
  eye_copy = eye;
  update_view();
}

void KC_CAMERA::turn(KS_VECTOR3 axis, float angle, KS_VECTOR3& a, KS_VECTOR3& b) {
  KS_MATRIX4 m;
  m.set_rotation_axis(angle, axis);
  m.transform_direction(a);
  m.transform_direction(b);
}

void KC_CAMERA::turn_pitch(float angle) {
  pitch = angle;
  turn(right, angle, forward, up);
  update_view();
}

void KC_CAMERA::turn_yaw(float angle) {
  yaw = angle;
  turn(up, angle, forward, right);
  update_view();
}

void KC_CAMERA::turn_roll(float angle) {
  roll = angle;
  turn(forward, angle, right, up);
  update_view();
}

void KC_CAMERA::rotate(float dyaw, float dpitch, float droll) {
  yaw += dyaw;
  pitch += dpitch;
  roll += droll;
  // Yaw first, then pitch about the right vector as the yaw left it, then roll about the new
  // forward.
  turn(up, dyaw, forward, right);
  turn(right, dpitch, forward, up);
  turn(forward, droll, right, up);
  update_view();
}

void KC_CAMERA::set_angles(float new_yaw, float new_pitch, float new_roll) {
  yaw = new_yaw;
  pitch = new_pitch;
  roll = new_roll;
  forward = KS_VECTOR3(0.0f, 0.0f, 1.0f);
  up = KS_VECTOR3(0.0f, 1.0f, 0.0f);
  right = KS_VECTOR3(1.0f, 0.0f, 0.0f);
  update_view();
}

}  // namespace KOR
