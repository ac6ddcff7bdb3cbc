/*
 * Reads a book of items from XML and lays them out as a grid of cols by rows per page, with all
 * items hung from one transform, strip_. Items are bots reached only through process messages,
 * which carry placing, sizes, input and resource loading. Input goes only to the shown page's
 * items. During a slide, both the shown and the target page are drawn, the target one page offset
 * away, while bots queued in moves_ with the turn's duration act on the strip and on shown_.
 */
#include "framework/gPages.h"

#include <cmath>
#include <cstring>
#include <pugixml.hpp>

#include "SERVICE/engine_globals.h"
#include "bots/KC_BOT_MOVE_ON.h"
#include "bots/KT_BOT_SLEEP.h"
#include "foundation/screen_layout.h"
#include "resources/KC_RESOURCE_MANAGER.h"

namespace KOR_GF {

namespace {

// The matching index is returned as the turn type, so this order must match the turn type values.
// Unknown text gives OTHER, for which turn does nothing.
int turn_type_from_text(const char* text) {
  static const char* const kNames[] = {"MOMENTAL", "SLIDE_HORIZONTAL", "SLIDE_VERTICAL",
                                       "SLIDE_TO_POINT"};
  for (int i = 0; i < 4; ++i) {
    if (std::strcmp(text, kNames[i]) == 0) return i;
  }
  return gPages::OTHER;
}

// load adds only items made by make_item to items_, so the downcast holds for every entry.
G_PAGES_ITEM* as_item(KOR::KC_BASE* bot) { return static_cast<G_PAGES_ITEM*>(bot); }

}  // namespace

G_PAGES_ITEM::G_PAGES_ITEM() = default;

int G_PAGES_ITEM::process(int message, intptr_t p1, intptr_t p2, intptr_t, intptr_t) {
  switch (message) {
    case KOR::BOT_MSG_UPDATE:
      update();
      return 0;
    case KOR::BOT_MSG_DRAW:
      draw();
      return 0;
    case PAGES_MSG_PLACE:
      // The position is given in the strip's space, which is the item's parent; the coordinates
      // arrive as integers.
      position.set_position(float(p1), float(p2), 0.0f);
      return 1;
    case PAGES_MSG_WIDTH:
      return width();
    case PAGES_MSG_HEIGHT:
      return height();
    case PAGES_MSG_OWNER:
      owner = reinterpret_cast<gPages*>(p1);
      return 0;
    case PAGES_MSG_KEY_UP:
      return key_up(int(p1));
    case PAGES_MSG_KEY_DOWN:
      return key_down(int(p1));
    case PAGES_MSG_MOUSE_MOVE:
      return mouse_move();
    case PAGES_MSG_LOAD:
      load_resources();
      return 1;
    case PAGES_MSG_RELEASE:
      release_resources();
      return 1;
    case PAGES_MSG_NOTIFY:
      notify();
      return 1;
    default:
      return 0;
  }
}

bool gPages::load(const std::string& resource_name) {
  KOR::KC_RESOURCE_MANAGER* manager = KOR::engine_resource_manager;
  pugi::xml_document* document = manager ? manager->get_xml(resource_name) : nullptr;
  if (!document) return false;
  const pugi::xml_node book = document->document_element();
  // Missing grid attributes read as 0, which leaves per_page_ at 0, pages_ unset and
  // load_resources laying nothing out.
  cols_ = book.attribute("cols").as_int();
  rows_ = book.attribute("rows").as_int();
  interval_x_ = book.attribute("interval_x").as_int();
  interval_y_ = book.attribute("interval_y").as_int();
  if (const pugi::xml_attribute a = book.attribute("turn_type")) {
    turn_type_ = turn_type_from_text(a.value());
  }
  turn_speed_ = book.attribute("turn_speed").as_float();
  // turn_time wins over turn_speed: the speed is zeroed, so turn takes the given time.
  if (const pugi::xml_attribute a = book.attribute("turn_time")) {
    turn_time_ = a.as_float();
    turn_speed_ = 0.0f;
  }
  if (const pugi::xml_attribute a = book.attribute("turn_offset")) {
    turn_offset_.parse(a.value());
  } else {
    // Without turn_offset, a page slides by the full screen width or height.
    turn_offset_ =
        KOR::KS_VECTOR2(float(KOR::screen_layout().width), float(KOR::screen_layout().height));
  }
  int index = 0;
  for (const pugi::xml_node& element : book.children()) {
    // A gEXAMPLE element is a template, not an item, and takes no index.
    if (std::strcmp(element.name(), "gEXAMPLE") == 0) {
      set_template(element);
      continue;
    }
    G_PAGES_ITEM* item = make_item(element, index);
    if (!item) continue;
    // Earlier items get higher sort keys (0, -1, -2, …); refused elements take no index, so the
    // keys stay consecutive.
    item->sort_key = -float(index++);
    item->position.parent = &strip_;
    item->process(PAGES_MSG_OWNER, reinterpret_cast<intptr_t>(this), 0, 0, 0);
    items_.add(item);
  }
  per_page_ = cols_ * rows_;
  // Ceiling division: 7 items on a 2 by 2 grid give (7 + 3) / 4 = 2 pages.
  if (per_page_ > 0) pages_ = (items_.count() + per_page_ - 1) / per_page_;
  manager->release_xml(document);
  return true;
}

template <typename VISIT>
void gPages::for_page(int page, VISIT visit) {
  const int count = items_.count();
  // Page p covers the indices from p * per_page_ up to, but not including, (p + 1) * per_page_,
  // cut off at the item count; a visit that returns false stops the walk.
  for (int i = page * per_page_; i < (page + 1) * per_page_ && i < count; ++i) {
    if (!visit(as_item(items_.at(i)))) return;
  }
}

int gPages::key_down(int code) {
  G_PAGES_ITEM* taken = nullptr;
  for_page(shown_, [&](G_PAGES_ITEM* item) {
    // The first item answering BOT_RESULT_STOP takes the press, and the items after it are not
    // asked.
    if (item->process(PAGES_MSG_KEY_DOWN, code, 0, 0, 0) != KOR::BOT_RESULT_STOP) return true;
    taken = item;
    return false;
  });
  if (!taken) return 0;
  on_item_pressed(taken);
  return 1;
}

int gPages::key_up(int code) {
  int result = 0;
  for_page(shown_, [&](G_PAGES_ITEM* item) {
    if (item->process(PAGES_MSG_KEY_UP, code, 0, 0, 0) != KOR::BOT_RESULT_STOP) return true;
    result = 1;
    return false;
  });
  return result;
}

void gPages::mouse_move() { items_.send(PAGES_MSG_MOUSE_MOVE, 0, 0, 0, 0, nullptr, nullptr, 0); }

void gPages::notify_all() { items_.send(PAGES_MSG_NOTIFY, 0, 0, 0, 0, nullptr, nullptr, 0); }

void gPages::release_resources() {
  items_.send(PAGES_MSG_RELEASE, 0, 0, 0, 0, nullptr, nullptr, 0);
}

// A book without items or without a grid has nothing to lay out.
void gPages::load_resources() {
  items_.send(PAGES_MSG_LOAD, 0, 0, 0, 0, nullptr, nullptr, 0);
  if (items_.count() == 0 || cols_ <= 0 || rows_ <= 0) return;
  // Every cell takes the first item's width and height.
  KOR::KC_BASE* first = items_.at(0);
  const int w = first->process(PAGES_MSG_WIDTH, 0, 0, 0, 0);
  const int h = first->process(PAGES_MSG_HEIGHT, 0, 0, 0, 0);
  // For example, 3 columns 100 wide with gaps of 10 give 3 * 100 + 2 * 10 = 320.
  page_width_ = cols_ * w + (cols_ - 1) * interval_x_;
  page_height_ = rows_ * h + (rows_ - 1) * interval_y_;
  for (int j = 0; j < items_.count(); ++j) {
    const int k = j % per_page_;
    const int c = k % cols_;
    const int r = k / cols_;
    KOR::KC_BASE* item = items_.at(j);
    // These are cell centres relative to the page centre: with that 320 width, column 0 sits at 50
    // - 160 = -110 and column 2 at 50 + 220 - 160 = 110. Every page reuses the same cells; only
    // the strip offset used while drawing sets them apart.
    item->process(PAGES_MSG_PLACE, w / 2 + c * (w + interval_x_) - page_width_ / 2,
                  h / 2 + r * (h + interval_y_) - page_height_ / 2, 0, 0);
    item->process(PAGES_MSG_PLACED, 0, 0, 0, 0);
  }
}

void gPages::draw_page(int page) {
  for_page(page, [](G_PAGES_ITEM* item) {
    item->process(KOR::BOT_MSG_DRAW, 0, 0, 0, 0);
    return true;
  });
}

KOR::KS_VECTOR2 gPages::page_offset(int step) const {
  // step only gives the sign; it is +1 or -1 here.
  const float sign = float(step);
  switch (turn_type_) {
    case SLIDE_HORIZONTAL:
      return KOR::KS_VECTOR2(sign * turn_offset_.x, 0.0f);
    case SLIDE_VERTICAL:
      return KOR::KS_VECTOR2(0.0f, sign * turn_offset_.y);
    case SLIDE_TO_POINT:
      return KOR::KS_VECTOR2(sign * turn_offset_.x, sign * turn_offset_.y);
    default:
      return KOR::KS_VECTOR2();
  }
}

void gPages::draw() {
  draw_page(shown_);
  if (!turning()) return;
  // The strip is shifted to draw the target page one offset away in the turn's direction, then put
  // back, so the shift never stays on it.
  const KOR::KS_VECTOR3 kept = strip_.position;
  const KOR::KS_VECTOR2 offset = page_offset(target_ > shown_ ? 1 : -1);
  strip_.position.x += offset.x;
  strip_.position.y += offset.y;
  draw_page(target_);
  strip_.position = kept;
}

void gPages::update() {
  items_.update();
  moves_.update();
}

void gPages::next_page() { turn(1); }

void gPages::previous_page() { turn(-1); }

// A slide without a time or a speed to take it at turns at once rather
// than dividing by zero.
void gPages::turn(int step) {
  if (turning()) return;
  const int goal = shown_ + step;
  // There is no wrap-around: turning before the first page or past the last does nothing, as does
  // any turn while pages_ is 0.
  if (goal < 0 || goal >= pages_) return;
  if (turn_type_ == MOMENTAL) {
    shown_ = target_ = goal;
    return;
  }
  if (turn_type_ == OTHER) return;
  const KOR::KS_VECTOR2 offset = page_offset(step);
  // SLIDE_TO_POINT moves along both axes, so its distance is the offset's length.
  const float distance = turn_type_ == SLIDE_HORIZONTAL ? std::fabs(offset.x)
                         : turn_type_ == SLIDE_VERTICAL ? std::fabs(offset.y)
                                                        : offset.length();
  const float duration = turn_time_ > 0.0f    ? turn_time_
                         : turn_speed_ > 0.0f ? distance / turn_speed_
                                              : 0.0f;
  if (duration <= 0.0f) {
    shown_ = target_ = goal;
    return;
  }
  target_ = goal;
  // The strip moves by minus the offset, toward where the target page was drawn: a step of +1
  // horizontally with a 1024 offset moves it by -1024 over the duration.
  moves_.add(new KOR::KC_BOT_MOVE_ON(&strip_, duration, 0.0f, -offset.x, -offset.y, 0.0f, 0.0f));
  moves_.add(new KOR::KT_BOT_SLEEP<int>(&shown_, goal, duration));
  moves_.add(new KOR::KT_BOT_SLEEP<KOR::KS_TRANSFORM3>(&strip_, strip_, duration));
}

}  // namespace KOR_GF
