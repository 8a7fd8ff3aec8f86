# Sourced by the window benchmarks that run biosdump.exe: a private Wine
# prefix in $work (made by the caller, removed by its trap), made ready with
# wineboot and its processes ended, since they started without a display
# and the programs under the X server need ones of their own.
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineboot --init >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log" >&2; exit 1; }
wineserver -k
