#!/bin/sh
# The layer check on a tree of its own (layers_fixture: "high" over "low",
# and a tool linking "low"): an include upward in any spelling, from a layer
# or a tool, a call upward and a folder of src/ that no library owns each
# fail the build; the clean tree passes.
#   check_layers_test.sh SOURCE_FOLDER WORK_FOLDER
set -eu
root=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
cp -r "$root/tests/scripts/layers_fixture" "$work/tree"
tree=$work/tree
build=$work/build
log=$work/log
clean_low=$(cat "$tree/src/low/low.cpp")
clean_tool=$(cat "$tree/tools/tool.cpp")
failed=0

# A new folder is seen by the build itself, as in a developer's tree.
make_and_check() { cmake --build "$build" >"$log" 2>&1 && "$root/scripts/check_layers" "$build" >>"$log" 2>&1; }
# what, then the words the refusal must hold
refused() {
  if make_and_check; then
    echo "FAILED: $1 passed"
    failed=1
  elif ! grep -qF "$2" "$log"; then
    echo "FAILED: $1 was refused without \"$2\":"
    cat "$log"
    failed=1
  fi
}

if ! cmake -S "$tree" -B "$build" -G Ninja -DAQUAVEX_ROOT="$root" >"$log" 2>&1 || ! make_and_check; then
  echo "FAILED: the clean tree was refused:"
  cat "$log"
  exit 1
fi

upward="depends on src/high/high.h, of high, which low does not link"
for include in '#include "../high/high.h"' '#include <high/high.h>' '  #include "high/high.h"' \
  '# include "high/high.h"' '#include "./../high/high.h"'; do
  printf '%s\n%s\n' "$include" "$clean_low" >"$tree/src/low/low.cpp"
  refused "$include in src/low" "$upward"
done

printf '%s\n%s\n' '#include "high/high.h"' "$clean_tool" >"$tree/tools/tool.cpp"
refused "an include of high in tools/" "depends on src/high/high.h, of high, which tool does not link"
printf '%s\n' "$clean_tool" >"$tree/tools/tool.cpp"

printf '%s\n' 'int high_value();' 'int low_value() { return high_value(); }' >"$tree/src/low/low.cpp"
refused "a call upward declared in src/low" "undefined reference to \`high_value()'"
printf '%s\n' "$clean_low" >"$tree/src/low/low.cpp"

mkdir "$tree/src/odd"
printf '%s\n' 'int odd_value() { return 3; }' >"$tree/src/odd/odd.cpp"
refused "a folder of src/ in no library" "src/odd belongs to no library"
rm -r "$tree/src/odd"

if ! make_and_check; then
  echo "FAILED: the tree made clean again was refused:"
  cat "$log"
  failed=1
fi
exit $failed
