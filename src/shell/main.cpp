/*
 * Unless host_message_box_process handles the run, hands game_main to the engine's service and
 * runs it.
 */
#include "SERVICE/KC_GAME_SERVICE.h"
#include "platform/host.h"
#include "shell/game_main.h"

int main(int argc, char** argv) {
  if (KOR::host_message_box_process(argc, argv)) return 0;
  KOR::service_register_main(&game::game_main);
  return KOR::service_main();
}
