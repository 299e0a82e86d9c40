#!/usr/bin/env bash
# Draws the help screen's pictures (720x1280, one set per language) with ImageMagick: an icon on a soft disc,
# a title and a short text. Run it again after changing a text; the pictures are committed.
set -euo pipefail
cd "$(dirname "$0")"
icons=/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf
bold=/usr/share/fonts/opentype/inter/Inter-SemiBold.otf
regular=/usr/share/fonts/opentype/inter/Inter-Regular.otf

page() { # language number glyph colour title text
    local dir=$1 n=$2 glyph=$3 colour=$4 title=$5 text=$6
    mkdir -p "$dir"
    convert -size 720x1280 xc:'#F7F4F2' \
        -fill white -stroke '#DDD6D2' -strokewidth 2 -draw "roundrectangle 40,40 680,1240 40,40" \
        -stroke none -fill "${colour}22" -draw "circle 360,420 360,220" \
        -fill "$colour" -font "$icons" -pointsize 220 -gravity north -annotate +0+300 "$(printf "\\u$glyph")" \
        -fill '#2B2623' -font "$bold" -pointsize 52 -gravity north -annotate +0+700 "$title" \
        \( -size 560x360 -background none -fill '#6F655F' -font "$regular" -pointsize 34 -interline-spacing 12 \
           -gravity north caption:"$text" \) -gravity north -geometry +0+800 -composite \
        -fill "$colour" -font "$bold" -pointsize 30 -gravity south -annotate +0+90 "$n / 4" \
        -strip "$dir/Page_$n.png"
}

page de 1 e412 '#2458D6' 'Buch hinzufügen' 'Tippe auf „Buch hinzufügen“. Scanne das Cover deines Schulbuchs oder wähle es aus allen Büchern aus.'
page de 2 e2c4 '#2E7D4F' 'Kapitel laden' 'Öffne dein Buch und lade die Kapitel, die du brauchst – einzeln oder alle auf einmal.'
page de 3 e3b4 '#B4531F' 'Seite scannen' 'Halte die Kamera auf eine Buchseite. Folivo zeigt dir die Hörtexte, Videos und Übungen dazu.'
page de 4 e02f '#7A3FB0' 'Meine Bücher' 'In deiner Bibliothek findest du alle deine Bücher. Über das Menü löschst du Downloads wieder.'
page en 1 e412 '#2458D6' 'Add a book' 'Tap “Add a book”. Scan the cover of your schoolbook or choose it from all books.'
page en 2 e2c4 '#2E7D4F' 'Load chapters' 'Open your book and download the chapters you need – one by one or all at once.'
page en 3 e3b4 '#B4531F' 'Scan a page' 'Point the camera at a page of your book. Folivo shows you the audio, videos and exercises for it.'
page en 4 e02f '#7A3FB0' 'My books' 'Your library holds all your books. Its menu deletes downloads again.'
