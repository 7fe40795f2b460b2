#!/usr/bin/env bash
# scripts/check-layers on a small source tree, one planted include at a time: what it lets
# through and what it refuses, with the reason it gives.
#   tests/tools/check_layers_test.sh <checkout>
set -euo pipefail
check=$1/scripts/check-layers
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree"/core/{common,ports,settings,chat,themes,net,menus,extra}
# The declarations may span lines, as in the real file.
cat >"$tree/CMakeLists.txt" <<'CMAKE'
function(nalvo_core_layer name)
endfunction()
nalvo_core_layer(common FOLDERS common ports)
nalvo_core_layer(settings FOLDERS settings USES nalvo_core_common)
nalvo_core_layer(chat FOLDERS chat USES nalvo_core_settings)
nalvo_core_layer(themes FOLDERS themes USES nalvo_core_chat)
nalvo_core_layer(net FOLDERS net USES nalvo_core_chat)
nalvo_core_layer(menus FOLDERS menus USES nalvo_core_net
    nalvo_core_themes)
CMAKE

failures=0
# file | the include it holds | expected: "ok" or a piece of the refusal
while IFS='|' read -r file include expected; do
    rm -f "$tree"/core/*/*.cpp
    case $include in
        "<"*) line="#include $include" ;;
        *) line="#include \"$include\"" ;;
    esac
    printf '#include <string>\n%s\n' "$line" >"$tree/core/$file"
    if output=$("$check" "$tree" 2>&1); then result=ok; else result=$output; fi
    if [ "$expected" = ok ]; then
        [ "$result" = ok ] && matched=1 || matched=0
    else
        [[ $result == *"$expected"* ]] && matched=1 || matched=0
    fi
    if [ "$matched" -eq 0 ]; then
        echo "FAIL: core/$file including $include: expected '$expected', got '$result'"
        failures=$((failures + 1))
    fi
done <<'CASES'
chat/a.cpp|core/settings/x.h|ok
chat/a.cpp|core/chat/y.h|ok
common/a.cpp|core/ports/clock.h|ok
ports/a.cpp|core/common/text.h|ok
menus/a.cpp|core/settings/x.h|ok
menus/a.cpp|core/themes/x.h|ok
settings/a.cpp|core/chat/y.h|layer settings does not use chat
themes/a.cpp|core/net/x.h|layer themes does not use net
net/a.cpp|core/menus/x.h|layer net does not use menus
chat/a.cpp|gui/main_window.h|the core includes outside the core
net/a.cpp|qt/qt_clock.h|the core includes outside the core
settings/a.cpp|dbus/dbus_notifier.h|the core includes outside the core
menus/a.cpp|app/main.h|the core includes outside the core
chat/a.cpp|<QString>|the core includes outside the core
chat/a.cpp|<QtCore/QObject>|the core includes outside the core
chat/a.cpp|<string_view>|ok
extra/a.cpp|core/chat/y.h|not in a declared layer
chat/a.cpp|core/nowhere/z.h|not in a declared layer
CASES
[ "$failures" -eq 0 ] && echo "all cases as expected"
exit $(( failures > 0 ))
