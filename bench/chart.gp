# chart.gp: a frame's cost by stage, stacked, for the program, the best bare frame and the
# naive frame, headless and on Xvfb. Call with
# -e "headless='a.dat'; xvfb='b.dat'; xvfbrenderer='opengl'; output='chart.png'".
set terminal pngcairo size 1000,480 font "sans,11"
set output output
set style data histograms
set style histogram rowstacked
set style fill solid 0.85 border -1
set boxwidth 0.6
set ylabel "ms per frame (medians)"
set yrange [0:*]
set grid ytics
set xtics nomirror
set multiplot layout 1,2 title "A frame's cost by stage"
set title "headless: dummy driver, software renderer"
set key top left
plot headless using 2:xtic(1) title "clear / fill", \
     '' using 3 title "draw", \
     '' using 4 title "update, copy, present", \
     '' using 5 title "poll"
set title sprintf("Xvfb: x11 driver, %s renderer", xvfbrenderer)
unset key
plot xvfb using 2:xtic(1) title "clear / fill", \
     '' using 3 title "draw", \
     '' using 4 title "update, copy, present", \
     '' using 5 title "poll"
unset multiplot
