#!/usr/bin/python3
"""The shipped hi-score table data/score.dat: the maker's name and 10000, CR LF line ends."""

import kwart


def build():
    with open(kwart.data("score.dat"), "wb") as f:
        f.write(b"KESTREL  STUDIO\r\n10000\r\n")


if __name__ == "__main__":
    build()
