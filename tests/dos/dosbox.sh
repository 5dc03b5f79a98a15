#!/usr/bin/env bash
# The DOS build in DOSBox, as a user meets it. DOSBox's own exit status is
# always 0: a batch file writes each program's status to a file, with
# distinct contents either way, read once DOSBox has ended. A test that
# needs keys or a screenshot runs DOSBox on a virtual X server and sends
# them with xdotool (Ctrl+F5 is DOSBox's screenshot); the others use SDL's
# dummy driver.
#   tests/dos/dosbox.sh TEST DOS_BUILD SOURCE [MODEL]
# TEST: no-vga, key, break (Ctrl+C), bars, pace or run (which needs MODEL, the
# dos_model program, to compare DOSTEST.COM's run with).
test=$1 build=$2 source=$3 model=${4:-}
# Its X server (x_start), its processes and its work directory, all ended
# or removed on every way out.
. "$source/support/real.sh"
dir=$work
cp "$build/gravdemo" "$dir/GRAVDEMO.COM"
cp "$build/tests/dos/programs/dostest" "$dir/DOSTEST.COM"
mkdir "$dir/cap"

# The configuration: the machine, then the batch lines. Each program's
# output goes to OUT.TXT and its status to ST.TXT; DOSTEST MODE tells the
# video mode before (MODE0.TXT) and after (MODE.TXT), DOSTEST KEY the key
# left waiting (KEY.TXT).
configure() {
  local machine=$1 program=$2
  cat >"$dir/dosbox.conf" <<END
[sdl]
output=surface
[dosbox]
machine=$machine
captures=$dir/cap
[cpu]
core=dynamic
cycles=max
[autoexec]
mount c "$dir"
c:
DOSTEST.COM MODE > MODE0.TXT
$program > OUT.TXT
if errorlevel 1 goto failed
echo status 0> ST.TXT
goto done
:failed
echo status 1> ST.TXT
:done
DOSTEST.COM MODE > MODE.TXT
DOSTEST.COM KEY > KEY.TXT
exit
END
}

dosbox_dummy() {
  SDL_VIDEODRIVER=dummy timeout 120 dosbox -conf "$dir/dosbox.conf" -exit >"$dir/log" 2>&1
}

# On a virtual X server of its own: waits for DOSBox's window, lets the
# program run two seconds, then sends the keys given. SHOT, unless "no",
# is a function that tells from a screenshot whether the picture is ready:
# screenshots are taken until it says so (a loaded machine draws late),
# and the last one is left in cap/.
dosbox_keys() {
  local shot=$1 keys=$2 pid w png
  x_start 1024x768
  dosbox -conf "$dir/dosbox.conf" -exit >"$dir/log" 2>&1 &
  pid=$!
  own "$pid"
  w=$(timeout 20 xdotool search --sync --class dosbox 2>/dev/null | head -1) || true
  [ -n "$w" ] || fail "no DOSBox window appeared: $(cat "$dir/log")"
  xdotool windowfocus "$w" 2>/dev/null || true
  sleep 2
  if [ "$shot" != no ]; then
    for _ in $(seq 40); do
      rm -f "$dir"/cap/*.png
      xdotool key --window "$w" ctrl+F5
      wait_until 5 compgen -G "$dir/cap/*.png" >/dev/null || true
      png=$(compgen -G "$dir/cap/*.png" | head -1) || true
      [ -n "$png" ] && "$shot" "$png" && break
      sleep 0.5
    done
  fi
  # shellcheck disable=SC2086 # the keys are xdotool's words
  xdotool key --window "$w" $keys
  wait_until 20 gone "$pid" || fail "DOSBox did not end"
  forget "$pid"
}
gone() { ! alive "$1"; }

# Readiness: the picture has lit bodies (at least 4 colours with black),
# or the bars are drawn to the last pixel, colour 15.
bodies_drawn() {
  [ "$(convert "$1" -depth 8 -format %c histogram:info:- | wc -l)" -ge 4 ]
}
bars_drawn() {
  [ "$(convert "$1" -depth 8 -format '%[hex:p{639,479}]' info:- | cut -c1-6)" = FFFFFF ]
}

fail() {
  echo "$*" >&2
  for f in OUT ST MODE0 MODE KEY; do
    [ -f "$dir/$f.TXT" ] && echo "$f.TXT: $(tr -d '\r' <"$dir/$f.TXT")" >&2
  done
  exit 1
}

# A file DOS wrote, without its carriage returns.
read_dos() {
  tr -d '\r' <"$dir/$1"
}

# Every pixel of the screenshot is one of palette.h's 16 colours; prints
# how many distinct colours it holds.
palette_only() {
  local png=$1 palette
  palette=$(grep -o '0x[0-9A-F]\{6\}' "$source/platform/palette.h" | sed 's/0x/#/' | sort)
  [ "$(identify -format %wx%h "$png")" = 640x480 ] || fail "the screenshot is $(identify -format %wx%h "$png"), not 640x480"
  local used
  used=$(convert "$png" -depth 8 -format %c histogram:info:- | grep -o '#[0-9A-F]\{6\}' | sort -u)
  for c in $used; do
    grep -qx "$c" <<<"$palette" || fail "the screenshot holds $c, which is not in the palette"
  done
  wc -l <<<"$used"
}

case $test in
no-vga)
  # Each adapter named, the line on standard output, status 1, and the text
  # mode the machine started in.
  for entry in "ega:an EGA" "cga:a CGA" "hercules:a monochrome one (MDA or Hercules)"; do
    machine=${entry%%:*}
    configure "$machine" GRAVDEMO.COM
    dosbox_dummy
    want="Graphics error: No VGA found: the display adapter is ${entry#*:}"
    [ "$(read_dos OUT.TXT)" = "$want" ] || fail "$machine: not the line \"$want\""
    [ "$(read_dos ST.TXT)" = "status 1" ] || fail "$machine: not status 1"
    [ "$(read_dos MODE.TXT)" = "$(read_dos MODE0.TXT)" ] || fail "$machine: the mode changed"
    echo "$machine: $want"
  done
  ;;
key)
  # A key ends the run with status 0, the text mode back and the key left
  # for the command line; the picture meanwhile has lit bodies in the
  # palette's colours only.
  configure svga_s3 GRAVDEMO.COM
  dosbox_keys bodies_drawn x
  [ "$(read_dos ST.TXT)" = "status 0" ] || fail "the key did not end it with status 0"
  [ "$(read_dos MODE.TXT)" = "mode 3" ] || fail "the text mode is not back"
  [ "$(read_dos KEY.TXT)" = "key 120" ] || fail "the key x was not left waiting"
  colours=$(palette_only "$dir"/cap/*.png)
  [ "$colours" -ge 4 ] || fail "the picture shows $colours colours, black and too few bodies"
  echo "a key ended it with status 0 in mode 3; the picture held $colours of the palette's colours"
  ;;
break)
  # Ctrl+C while the run polls puts the text mode back. DOSBox's DOS does
  # not look for Ctrl+C in function 0Bh, as DOS does before calling int
  # 23h: there the run ends as for any key, with status 0 and the ^C left.
  configure svga_s3 GRAVDEMO.COM
  dosbox_keys no ctrl+c
  [ "$(read_dos MODE.TXT)" = "mode 3" ] || fail "Ctrl+C left the screen out of text mode"
  if [ "$(read_dos ST.TXT)" != "status 0" ] || [ "$(read_dos KEY.TXT)" != "key 3" ]; then
    fail "Ctrl+C did not end it as DOSBox's key ^C"
  fi
  echo "Ctrl+C ended it in mode 3"
  ;;
bars)
  # Colours 0 to 15 through putpixel: each reads back as plotted, and shows
  # as palette.h's colour in the screenshot.
  configure svga_s3 "DOSTEST.COM BARS"
  dosbox_keys bars_drawn x
  [ "$(read_dos OUT.TXT)" = "wrong 0" ] || fail "pixels read back otherwise"
  png=$(ls "$dir"/cap/*.png)
  palette_only "$png" >/dev/null
  mapfile -t palette < <(grep -o '0x[0-9A-F]\{6\}' "$source/platform/palette.h" | sed 's/0x/#/')
  for c in $(seq 0 15); do
    got=$(convert "$png" -depth 8 -format "%[hex:p{$((c * 40 + 20)),240}]" info:- | cut -c1-6)
    [ "#$got" = "${palette[c]}" ] || fail "colour $c shows as #$got, not ${palette[c]}"
  done
  echo "the 16 colours show as palette.h's"
  ;;
pace)
  # 180 paced frames by the BIOS's clock (18.2065 ticks a second): 60
  # frames a second give 54.6 ticks; one tick is the clock's own jitter.
  configure svga_s3 "DOSTEST.COM PACE"
  dosbox_dummy
  ticks=$(read_dos OUT.TXT | sed -n 's/^ticks //p')
  [ -n "$ticks" ] || fail "no time came out"
  echo "180 frames took $ticks ticks: $(awk -v t="$ticks" 'BEGIN { printf "%.1f", 180 * 18.2065 / t }') frames a second"
  if [ "$ticks" -lt 53 ] || [ "$ticks" -gt 57 ]; then
    fail "not 60 frames a second"
  fi
  ;;
run)
  # The run from seed 1 as DOSBox computes it, against the double model.
  configure svga_s3 "DOSTEST.COM RUN 1000"
  dosbox_dummy
  "$model" 1000 >"$dir/model.txt"
  read_dos OUT.TXT | diff "$dir/model.txt" - >&2 || fail "DOSBox's run is not the double model's"
  echo "DOSBox's run from seed 1 is the double model's to frame 1000: $(tail -1 "$dir/model.txt")"
  ;;
*)
  echo "unknown test $test" >&2
  exit 2
  ;;
esac
