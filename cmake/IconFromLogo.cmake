# Writes the application icon: the emblem of the logo (its <defs>), alone on a square.
#   cmake -DLOGO=data/pictures/logo.svg -DOUT=icon.svg -P IconFromLogo.cmake
file(READ ${LOGO} logo)
string(FIND "${logo}" "<defs>" from)
string(FIND "${logo}" "</defs>" to)
if(from EQUAL -1 OR to EQUAL -1)
    message(FATAL_ERROR "${LOGO} has no <defs> with the emblem")
endif()
math(EXPR length "${to} + 7 - ${from}")
string(SUBSTRING "${logo}" ${from} ${length} defs)
string(FIND "${defs}" "id=\"emblem\"" emblem)
if(emblem EQUAL -1)
    message(FATAL_ERROR "${LOGO} defines no element \"emblem\"")
endif()
file(WRITE ${OUT}.part "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<!-- Drawn from the logo at build time. -->
<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\"
     width=\"100\" height=\"100\" viewBox=\"0 0 100 100\">
  ${defs}
  <use xlink:href=\"#emblem\"/>
</svg>
")
file(RENAME ${OUT}.part ${OUT})
