#!/usr/bin/python3
"""A mail sink on loopback for the delivery tests: every message received is
written whole to a file of the given folder. Prints "listening <port>" once
it accepts connections; runs until its standard input closes."""
import argparse
import os
import sys

from aiosmtpd.controller import Controller


class Sink:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        path = os.path.join(self.folder, "mail-%d.eml" % self.count)
        with open(path + ".part", "wb") as out:
            out.write(("X-Envelope-From: %s\r\n" % envelope.mail_from).encode())
            for rcpt in envelope.rcpt_tos:
                out.write(("X-Envelope-To: %s\r\n" % rcpt).encode())
            out.write(envelope.original_content)
        os.rename(path + ".part", path)
        return "250 Message accepted for delivery"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--folder", required=True)
    parser.add_argument("--port", type=int, required=True)
    args = parser.parse_args()
    controller = Controller(Sink(args.folder), hostname="127.0.0.1", port=args.port)
    controller.start()
    print("listening %d" % args.port, flush=True)
    sys.stdin.read()
    controller.stop()


if __name__ == "__main__":
    main()
