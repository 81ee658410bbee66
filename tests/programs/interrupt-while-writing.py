#!/usr/bin/env python3
"""Ctrl+C, as a terminal sends it, to a program while it writes a file into FOLDER: the program
must end with status 130 and leave FOLDER holding only KEPT (the earlier file, which must still
read "earlier", when it is named). Tries up to ten times, and must catch the program writing
twice.
Usage: interrupt-while-writing.py FOLDER KEPT|- COMMAND..."""
import os
import signal
import subprocess
import sys
import time

folder, kept, command = sys.argv[1], sys.argv[2], sys.argv[3:]
caught = 0
for attempt in range(10):
    if kept != "-":
        with open(os.path.join(folder, kept), "w") as earlier:
            earlier.write("earlier")
    # Wine makes SIGINT the console control event; the child must not inherit our ignoring it.
    child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                             preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
    writing = False
    for _ in range(40000):
        if any(name.endswith(".tmp") for name in os.listdir(folder)):
            writing = True
            break
        if child.poll() is not None:
            break
        time.sleep(0.0005)
    child.send_signal(signal.SIGINT)
    status = child.wait(timeout=60)
    if not writing or status == 0:
        continue
    left = sorted(os.listdir(folder))
    if status != 130 or left != ([] if kept == "-" else [kept]):
        sys.exit(f"stopped with {status}, leaving {left}")
    # The new file takes the earlier one's place in one step: one that is there was finished
    # before the signal came.
    if kept != "-" and open(os.path.join(folder, kept), "rb").read() != b"earlier":
        continue
    caught += 1
    if caught == 2:
        sys.exit(0)
sys.exit(f"the program was caught writing {caught} times in 10")
