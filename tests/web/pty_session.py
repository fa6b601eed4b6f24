#!/usr/bin/env python3
"""Runs a command at a pseudo-terminal as a person at a terminal would: each step waits until
the terminal shows a text, then types keys or sends a signal. Reads the session as JSON on
standard input ({"command": [...], "steps": [[text, keys or "SIG..."], ...]}; a step
[text, keys, "together"] sends its keys in one write, as a paste does) and writes as
JSON the exit status (negative for a signal), everything the terminal showed, and whether
the terminal's line mode and echo were back on at the end."""
import fcntl
import json
import os
import re
import select
import signal
import subprocess
import sys
import termios
import time


def read_until(master, shown, text, seconds):
    deadline = time.monotonic() + seconds
    while text.encode('latin1') not in shown:
        left = deadline - time.monotonic()
        if left <= 0:
            raise TimeoutError('never shown: %r; shown: %r' % (text, shown[-300:]))
        ready, _, _ = select.select([master], [], [], left)
        if ready:
            try:
                shown += os.read(master, 4096)
            except OSError:
                break
    return shown


def main():
    session = json.load(sys.stdin)
    master, slave = os.openpty()
    child = subprocess.Popen(
        session['command'], stdin=slave, stdout=slave, stderr=slave, start_new_session=True,
        preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
    shown = b''
    for text, action, *how in session['steps']:
        shown = read_until(master, shown, text, 10)
        if action.startswith('SIG'):
            child.send_signal(getattr(signal, action))
        elif how == ['together']:
            os.write(master, action.encode('latin1'))
        else:
            # One key at a time, as typed: an escape sequence is one key.
            for key in re.findall(r'\x1b\[[0-9;]*[A-Za-z~]|.', action, re.S):
                os.write(master, key.encode('latin1'))
                time.sleep(0.02)
    try:
        status = child.wait(timeout=10)
    except subprocess.TimeoutExpired:
        child.kill()
        status = 'hung'
    while select.select([master], [], [], 0.2)[0]:
        try:
            chunk = os.read(master, 4096)
        except OSError:
            break
        if not chunk:
            break
        shown += chunk
    modes = termios.tcgetattr(slave)[3]
    json.dump({
        'status': status,
        'shown': shown.decode('latin1'),
        'lineMode': bool(modes & termios.ICANON),
        'echo': bool(modes & termios.ECHO),
    }, sys.stdout)


main()
