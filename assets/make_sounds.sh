#!/usr/bin/env bash
# Makes every sound the program plays into OUTDIR: tones and effects with sox, voices with
# espeak-ng, mp3 through GStreamer (Debian's sox cannot write mp3). Nothing is recorded;
# sox runs in repeatable mode (-R) so the noise-based effects come out the same each build.
#
# usage: make_sounds.sh OUTDIR
set -euo pipefail

if [[ $# -ne 1 ]]; then
  echo "usage: $0 OUTDIR" >&2
  exit 2
fi
out=$1
mkdir -p "$out"
for tool in sox espeak-ng gst-launch-1.0; do
  command -v "$tool" >/dev/null || { echo "make_sounds.sh: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-sounds.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

RATE=44100

# sox quietly, repeatable, always at one rate so pieces can be joined and mixed.
s() { sox -R -V1 "$@"; }
# Mono silence of $2 seconds.
silence() { s -n -r $RATE -c 1 "$1" trim 0 "$2"; }
# Speaks $3 with voice $2 into mono $1 at the common rate. Extra espeak options follow.
speak() {
  local dst=$1 voice=$2 text=$3
  shift 3
  espeak-ng -v "$voice" "$@" -w "$dst.raw.wav" "$text"
  s "$dst.raw.wav" -r $RATE -c 1 "$dst" rate -h
  rm -f "$dst.raw.wav"
}
# Encodes wav $1 to mp3 $2. GStreamer gets a plain temporary name; the real name, with its
# spaces and apostrophes, is only ever handled by mv.
to_mp3() {
  gst-launch-1.0 -q filesrc location="$1" ! wavparse ! audioconvert ! audioresample \
    ! lamemp3enc target=bitrate cbr=true bitrate=128 ! id3v2mux ! filesink location=enc.mp3
  [[ -s enc.mp3 ]] || { echo "make_sounds.sh: no mp3 made from $1" >&2; exit 1; }
  mv -f enc.mp3 "$out/$2"
}
# Final touch shared by every sound: stereo, the given effects, a peak of PEAK dBFS.
# finish IN PEAK OUT [EFFECT...]
finish() {
  local src=$1 peak=$2 dst=$3
  shift 3
  s "$src" -c 2 "$dst" "$@" gain -n "$peak"
}

# --- ardane.wav: the start-up power-up. A sawtooth that climbs while its pulsing speeds
# up, over a mains hum, ending in a bright settle.
s -n -r $RATE -c 1 climb.wav synth 4.5 sawtooth 45/1100 synth 4.5 sine amod 5/38 \
  lowpass 2800 fade q 0.4 4.5 0.9
s -n -r $RATE -c 1 hum.wav synth 4.5 sine 60 synth 4.5 sine mix 120 synth 4.5 sine mix 180 \
  gain -12 fade t 0.8 4.5 1.2
s -n -r $RATE -c 1 settle.wav synth 1.3 sine 1760 synth 1.3 sine mix 2217 gain -14 \
  fade q 0.02 1.3 1.1 pad 3.2
s -m climb.wav hum.wav settle.wav mix.wav
finish mix.wav -1 ardane.wav.tmp.wav reverb 35 50 80 trim 0 4.8
mv -f ardane.wav.tmp.wav "$out/ardane.wav"

# --- 0.wav .. 9.wav: the keypad keys, each the telephone tone pair of its digit.
declare -A row=([1]=697 [2]=697 [3]=697 [4]=770 [5]=770 [6]=770 [7]=852 [8]=852 [9]=852 [0]=941)
declare -A col=([1]=1209 [2]=1336 [3]=1477 [4]=1209 [5]=1336 [6]=1477 [7]=1209 [8]=1336 [9]=1477 [0]=1336)
for d in 0 1 2 3 4 5 6 7 8 9; do
  s -n -r $RATE -c 2 "key$d.wav" synth 0.2 sine "${row[$d]}" synth 0.2 sine mix "${col[$d]}" \
    fade q 0.005 0.2 0.03 gain -n -3
  mv -f "key$d.wav" "$out/$d.wav"
done

# --- delacc.mp3: the acceleration, a whine rising through a swelling roar for 9.5 s.
s -n -r $RATE -c 1 whine.wav synth 9.5 sine 160/2400 synth 9.5 sine amod 3/24 gain -4
s -n -r $RATE -c 1 whine2.wav synth 9.5 sawtooth 80/1200 lowpass 1800 gain -14
s -n -r $RATE -c 1 roar.wav synth 9.5 brownnoise lowpass 900 fade p 8.5 9.5 0 gain -2
s -m whine.wav whine2.wav roar.wav mix.wav
finish mix.wav -1 delacc.wav fade q 0.3 9.5 0.6
to_mp3 delacc.wav delacc.mp3

# --- instructions.mp3: the spoken help.
read -r -d '' help_text <<'EOF' || true
Welcome to Vantrel, the time machine jukebox.
To fill the playlist, press ADD and pick music files from your folders, or press LOAD to open a playlist you saved before.
SAVE stores the playlist in a file of your own. DELETE ITEM removes the selected song, and CLEAR empties the list.
To play a song, double click it in the playlist, or select it and press PLAY.
PAUSE holds the song, and PLAY carries on from the same place. STOP stops the music.
NEXT goes to the next song, and Back to the one before.
Press CONT to play the playlist in order, one song after another, or SHUFFLE to pick a song at random each time one ends.
VOL plus and VOL minus turn the volume up and down.
Drag the track position slider to jump within a song, and the balance slider to move the sound between left and right.
To travel in time, key a destination into the keypad: two digits for the month, two for the day, four for the year, two for the hour, and two for the minute.
Press the black button below the keypad to set it on the destination row.
Then press the red button, answer yes, and the time machine speeds up to eighty eight.
MENU brings the jukebox panels back.
DJ MIX opens the two deck mixer, with its sound effect pads.
HIDE swaps the dashboard for a small window; click its picture to come back.
EXIT closes the program. Enjoy the trip.
EOF
speak voice.wav en-us "$help_text" -s 178
finish voice.wav -1 instructions.wav
to_mp3 instructions.wav instructions.mp3

# --- Countdown 5 4 3 2 1 - with voice over.mp3: a beep and a spoken number each second,
# then a long high beep and "Go!".
speak intro.wav en-us+m3 "Countdown." -s 150
s intro.wav intro1.wav pad 0.1 0 pad 0 1.2 trim 0 1.2
parts=(intro1.wav)
n=0
for word in five four three two one; do
  n=$((n + 1))
  speak "w$n.wav" en-us+m3 "$word" -s 150
  s -n -r $RATE -c 1 "b$n.wav" synth 0.12 sine 1000 gain -6 fade q 0.005 0.12 0.01 pad 0 0.05
  s "b$n.wav" "w$n.wav" "sec$n.wav" pad 0 1 trim 0 1
  parts+=("sec$n.wav")
done
s -n -r $RATE -c 1 long.wav synth 0.6 sine 1500 gain -6 fade q 0.005 0.6 0.05 pad 0 0.1
speak go.wav en-us+m3 "Go!" -s 150 -p 60
parts+=(long.wav go.wav)
s "${parts[@]}" count.wav
finish count.wav -1 count2.wav reverb 20 pad 0 0.3
to_mp3 count2.wav "Countdown 5 4 3 2 1 - with voice over.mp3"

# --- THX Sound Effect.mp3: our own deep note. Nine sawtooth voices slide from a murmur in
# the middle register out to a wide D major chord and hold it while it swells.
from=(310 240 365 280 205 330 260 395 225)
to=(36.71 73.42 110 146.83 220 293.66 440 587.33 880)
glide=() hold=()
for i in "${!from[@]}"; do
  glide+=(sawtooth "${from[$i]}/${to[$i]}")
  hold+=(sawtooth "${to[$i]}")
done
s -n -r $RATE -c 9 glide.wav synth 4 "${glide[@]}"
s -n -r $RATE -c 9 hold.wav synth 4.5 "${hold[@]}"
s glide.wav hold.wav chord9.wav splice -q 4,0.03
s chord9.wav -c 2 chord.wav remix 1,3,5,7,9 2,4,6,8 lowpass 4500 fade p 5 8.5 1.5 reverb 40
finish chord.wav -1 thx.wav
to_mp3 thx.wav "THX Sound Effect.mp3"

# --- Sound Effect -Turns Me On.mp3
speak v.wav en-us+m3 "Oh yeah. That really turns me on." -s 135 -p 35
finish v.wav -1 turns.wav echo 0.8 0.8 140 0.3 pad 0.1 0.4
to_mp3 turns.wav "Sound Effect -Turns Me On.mp3"

# --- Lightning Storm Sound Effect.mp3: rain with three crackling strikes and their rumble.
s -n -r $RATE -c 1 rain.wav synth 8 pinknoise highpass 500 lowpass 6000 gain -24
strikes=()
for at in 0.8 3.6 5.9; do
  # A strike is a burst of sparks, each "length gap level", dying away.
  sparks=()
  k=0
  for spark in "0.03 0.02 0" "0.07 0.01 -2" "0.02 0.05 -5" "0.09 0.03 -3" "0.04 0.08 -8" \
               "0.14 0.06 -9" "0.03 0.12 -15" "0.2 0.1 -14" "0.05 0 -22"; do
    read -r len gap level <<<"$spark"
    k=$((k + 1))
    s -n -r $RATE -c 1 "spark$k.wav" synth "$len" whitenoise highpass 700 \
      fade q 0.001 "$len" "$(awk -v l="$len" 'BEGIN { print l * 0.8 }')" gain "$level" pad 0 "$gap"
    sparks+=("spark$k.wav")
  done
  s "${sparks[@]}" "crack$at.wav" gain -3 pad "$at"
  s -n -r $RATE -c 1 "rumble$at.wav" synth 2.2 brownnoise lowpass 300 fade q 0.15 2.2 1.8 \
    gain -4 pad "$(awk -v t="$at" 'BEGIN { print t + 0.1 }')"
  strikes+=("crack$at.wav" "rumble$at.wav")
done
s -m rain.wav "${strikes[@]}" storm.wav
finish storm.wav -1 storm2.wav trim 0 8 fade q 0.05 8 0.8
to_mp3 storm2.wav "Lightning Storm Sound Effect.mp3"

# --- Dont Fuck With The Dj.mp3
speak v.wav en-us+m7 "Don't fuck with the D J!" -s 140 -p 30
finish v.wav -1 dj.wav echo 0.8 0.85 180 0.35 90 0.2 pad 0.1 0.5
to_mp3 dj.wav "Dont Fuck With The Dj.mp3"

# --- Thunder.mp3: a crack, then rumble rolling away.
s -n -r $RATE -c 1 crack.wav synth 0.35 whitenoise highpass 1200 fade q 0.001 0.35 0.33 gain -6
s -n -r $RATE -c 1 roll.wav synth 7 brownnoise lowpass 220 tremolo 2.5 60 fade q 0.08 7 6
s -n -r $RATE -c 1 roll2.wav synth 4 brownnoise lowpass 160 tremolo 1.3 50 fade q 0.6 4 3 pad 1.6
s -m crack.wav roll.wav roll2.wav thunder.wav
finish thunder.wav -1 thunder2.wav reverb 50 trim 0 7.5
to_mp3 thunder2.wav "Thunder.mp3"

# --- new punching sound effects.mp3: five punches, each a whoosh, a slap and a body thump.
punches=()
i=0
for item in "0.25 150" "0.85 130" "1.25 170" "2.05 120" "2.55 100"; do
  read -r at pitch <<<"$item"
  i=$((i + 1))
  s -n -r $RATE -c 1 thump.wav synth 0.25 sine "$pitch/38" fade q 0.001 0.25 0.22
  s -n -r $RATE -c 1 slap.wav synth 0.05 whitenoise lowpass 3500 fade q 0.001 0.05 0.045 gain -4
  s -n -r $RATE -c 1 whoosh.wav synth 0.16 pinknoise highpass 900 fade q 0.12 0.16 0.04 gain -14
  s -m thump.wav slap.wav hit.wav
  s whoosh.wav hit.wav "p$i.wav"
  s "p$i.wav" "pp$i.wav" pad "$at"
  punches+=("pp$i.wav")
done
s -m "${punches[@]}" punch.wav
finish punch.wav -1 punch2.wav reverb 15 trim 0 3.2
to_mp3 punch2.wav "new punching sound effects.mp3"

# --- Fire Truck Siren Sound Effect.mp3: three wails up and down, passing by.
s -n -r $RATE -c 1 up.wav synth 1.1 square 620/1380 lowpass 3200
s -n -r $RATE -c 1 down.wav synth 1.1 square 1380/620 lowpass 3200
s up.wav down.wav wail.wav
s wail.wav siren.wav repeat 2 overdrive 6 echo 0.8 0.6 60 0.25
finish siren.wav -3 siren2.wav fade t 0.8 6.6 1.6
to_mp3 siren2.wav "Fire Truck Siren Sound Effect.mp3"

# --- Spin Back.mp3: a bar of music, then the record pulled back: the bar reversed, fast,
# its pitch falling as the platter slows, into silence.
s -n -r $RATE -c 3 chord3.wav synth 1.4 sawtooth C4 sawtooth E4 sawtooth G4
s chord3.wav -c 1 chordm.wav remix 1,2,3 lowpass 2500 tremolo 4 70 gain -6
s -n -r $RATE -c 1 kick.wav synth 0.2 sine 110/40 fade q 0.001 0.2 0.18 pad 0 0.15
s kick.wav kicks.wav repeat 3
s -m chordm.wav kicks.wav bar.wav trim 0 1.4
s bar.wav back.wav reverse speed 2.5 bend 0.02,-1900,0.5 fade q 0 0 0.4
s bar.wav back.wav spin.wav
finish spin.wav -1 spin2.wav pad 0 0.3
to_mp3 spin2.wav "Spin Back.mp3"

# --- I Know You're Gonna Dig This.mp3
speak v.wav en-us+m3 "I know you're gonna dig this." -s 140 -p 40
finish v.wav -1 dig.wav echo 0.8 0.8 160 0.3 pad 0.1 0.4
to_mp3 dig.wav "I Know You're Gonna Dig This.mp3"
