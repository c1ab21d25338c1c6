#!/usr/bin/python3
"""Wording of the two help pages; **bold** marks keys and numbers."""

# (icon, heading, lines)
HELP_EN = [
    ("lady", "the goal",
     ["Drive your car and run over the old ladies who cross the road. Each hit",
      "scores **50 points** and leaves a splat. Hit enough of them to finish a level."]),
    ("car", "the keys",
     ["**Up arrow, K** or **numeric pad 8**: drive forward.",
      "**Down arrow, J** or **numeric pad 2**: brake; hold it to reverse.",
      "**Left / Right arrow, H / L** or **numeric pad 4 / 6**: steer (only while driving)."]),
    (None, "the quota",
     ["Old ladies to hit in levels 1 to 6: **15, 20, 25** on the town square,",
      "then **15, 17, 22** on the street. Miss the quota and you lose a life."]),
    ("bomb", "bombs and lives",
     ["Bombs lie on the road: touch one and it blows up your car. You start with",
      "**5 lives**; a bomb, a missed quota or a lady who gets away costs one."]),
    (None, "the clock",
     ["On the town square each level lasts **60 seconds**. Stop her before she",
      "reaches the bottom line: block her way with the car, or hit her!"]),
    ("street", "the street levels",
     ["Levels 4 to 6 scroll along a long street to the finish. Change lanes with",
      "the arrows, speed up or hold back. Reach the end with **lives x 200** bonus."]),
    (None, "the panel on the right",
     ["**Game speed**: slow, normal, fast, fastest. **Lights**: headlights on or off.",
      "**Sound**: music and effects on or off. **Exit**: back to the main menu."]),
]

HELP_CZ = [
    ("lady", "c\u00edl hry",
     ["\u0158i\u010fte auto a p\u0159ej\u00ed\u017ed\u011bjte babi\u010dky, kter\u00e9 "
      "p\u0159ech\u00e1zej\u00ed silnici. Ka\u017ed\u00fd z\u00e1sah",
      "je za **50 bod\u016f** a zanech\u00e1 skvrnu. Sra\u017ete jich dost a "
      "postoup\u00edte d\u00e1l."]),
    ("car", "ovl\u00e1d\u00e1n\u00ed",
     ["**\u0160ipka nahoru, K** nebo **8 na numerick\u00e9 kl\u00e1vesnici**: jede "
      "vp\u0159ed.",
      "**\u0160ipka dol\u016f, J** nebo **2**: brzd\u00ed; podr\u017een\u00e1 couv\u00e1.",
      "**\u0160ipky vlevo / vpravo, H / L** nebo **4 / 6**: zat\u00e1\u010d\u00ed "
      "(jen za j\u00edzdy)."]),
    (None, "limit",
     ["Po\u010det babi\u010dek v \u00farovn\u00edch 1 a\u017e 6: **15, 20, 25** na "
      "n\u00e1m\u011bst\u00ed,",
      "pak **15, 17, 22** na ulici. Nespln\u00edte-li limit, p\u0159ijdete o "
      "\u017eivot."]),
    ("bomb", "bomby a \u017eivoty",
     ["Na silnici le\u017e\u00ed bomby: dotknete-li se jedn\u00e9, auto vybuchne. "
      "M\u00e1te",
      "**5 \u017eivot\u016f**; bomba, nespln\u011bn\u00fd limit nebo uprchl\u00e1 "
      "babi\u010dka stoj\u00ed jeden."]),
    (None, "\u010das",
     ["Na n\u00e1m\u011bst\u00ed trv\u00e1 \u00farove\u0148 **60 sekund**. "
      "Zastavte babi\u010dku, ne\u017e dojde",
      "ke spodn\u00ed \u010d\u00e1\u0159e: zasta\u0148te j\u00ed cestu autem, "
      "nebo ji srazte!"]),
    ("street", "ulice",
     ["V \u00farovn\u00edch 4 a\u017e 6 jedete po dlouh\u00e9 ulici a\u017e do "
      "c\u00edle. Pruhy m\u011b\u0148te \u0161ipkami,",
      "zrychlete nebo zpomalte. V c\u00edli z\u00edsk\u00e1te bonus **\u017eivoty "
      "x 200**."]),
    (None, "panel vpravo",
     ["**Rychlost hry**: pomalu a\u017e nejrychleji. **Sv\u011btla**: "
      "zapnut\u00e1 nebo vypnut\u00e1.",
      "**Zvuk**: hudba a efekty. **Exit**: zp\u011bt do hlavn\u00edho menu."]),
]
