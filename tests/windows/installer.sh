#!/usr/bin/env bash
# The installer under Wine, silently, in a new prefix: it installs for the user alone (under
# %LOCALAPPDATA%\Programs, no administrator rights, nothing for all users), adds a Start-menu
# entry and an uninstaller registered for the user; the installed program starts and ends with
# exit code 0; the silent uninstaller removes all of it.
# Usage: installer.sh WINE_RUN INSTALLER PREFIX WINESERVER
source "$(dirname "$0")/../e2e/x11session.sh"

wine_run=$1 installer=$2 prefix=$3 wineserver=$4
readonly main_title="Список наемников ZOLT и KREV"
readonly uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\org.example.hirelings'

rm -rf "$prefix"
export HIRELINGS_WINE_PREFIX=$prefix HIRELINGS_WINE_PORTABLE=1 QT_QPA_PLATFORM=windows QT_STYLE_OVERRIDE=
trap 'WINEPREFIX=$prefix "$wineserver" --kill 2>/dev/null || true; cleanup' EXIT
start_x_server
"$wine_run" --make-prefix >"$session_dir/prefix.log" 2>&1 || fail "no Wine prefix"

user_dir=$(find "$prefix/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n 1)
[ -n "$user_dir" ] || fail "the prefix has no user folder"
install_dir="$user_dir/AppData/Local/Programs/Hirelings"
shortcut="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Наемники.lnk"

# Every file of the prefix but Wine's own registry files and logs, which change with any program run.
prefix_files() {
    find "$prefix/drive_c" -type f ! -path '*/windows/*' | sort
}
registry() {
    HIRELINGS_WINE_PREFIX=$prefix "$wine_run" "C:\\windows\\system32\\reg.exe" "$@" 2>/dev/null | tr -d '\r'
}
prefix_files >"$session_dir/before"

status=0
"$wine_run" "$installer" /S >"$session_dir/install.log" 2>&1 || status=$?
WINEPREFIX=$prefix "$wineserver" --wait
[ "$status" -eq 0 ] || fail "the silent installer ended with exit code $status"
[ -f "$install_dir/hirelings.exe" ] || fail "nothing was installed in $install_dir"
[ -f "$install_dir/platforms/qwindows.dll" ] || fail "the platform plugin was not installed"
[ -f "$install_dir/uninstall.exe" ] || fail "no uninstaller was installed"
[ -f "$shortcut" ] || fail "no Start-menu entry for the user"
find "$prefix/drive_c/Program Files" "$prefix/drive_c/ProgramData" -iname '*hirelings*' -o -iname '*Наемники*' |
    grep -q . && fail "the installer wrote for all users"
pass "installed silently for the user in AppData/Local/Programs/Hirelings, with a Start-menu entry"

registry query "$uninstall_key" /v DisplayVersion | grep -q '1\.1\.0\.0' ||
    fail "the uninstaller is not registered for the user with version 1.1.0.0"
registry query "$uninstall_key" /v QuietUninstallString | grep -q 'uninstall.exe" /S' ||
    fail "the registration has no silent uninstall command"
registry query "${uninstall_key/HKCU/HKLM}" >/dev/null 2>&1 && fail "the uninstaller is registered for all users"
pass "the uninstaller is registered for the user, with its version and silent command"

"$wine_run" "$install_dir/hirelings.exe" >"$session_dir/program.log" 2>&1 &
program_pid=$!
started_pids+=("$program_pid")
wait_for 60 window_exists "$main_title" || fail "the installed program shows no window titled «$main_title»"
window=$(window_by_name "$main_title")
xdotool windowfocus --sync "$window" key --clearmodifiers alt+F4
wait_for_exit "$program_pid" 20 || fail "the installed program still runs after Alt+F4"
[ "$exit_status" -eq 0 ] || fail "the installed program ended with exit code $exit_status"
pass "the installed program shows its window and ends with exit code 0"

status=0
"$wine_run" "$install_dir/uninstall.exe" /S >"$session_dir/uninstall.log" 2>&1 || status=$?
# The uninstaller runs from a copy in the temporary folder and returns at once; it has finished
# when the prefix's last process has.
WINEPREFIX=$prefix "$wineserver" --wait
[ "$status" -eq 0 ] || fail "the silent uninstaller ended with exit code $status"
[ ! -e "$install_dir" ] || fail "the program's folder is still there: $(find "$install_dir" | head -n 5 | tr '\n' ' ')"
[ ! -e "$shortcut" ] || fail "the Start-menu entry is still there"
registry query "$uninstall_key" >/dev/null 2>&1 && fail "the uninstaller is still registered"
prefix_files >"$session_dir/after"
left=$(comm -13 "$session_dir/before" "$session_dir/after")
[ -z "$left" ] || fail "files left behind: $(head -n 5 <<<"$left" | tr '\n' ' ')"
pass "the silent uninstaller removed the program, its Start-menu entry and its registration; nothing is left"
exit 0
