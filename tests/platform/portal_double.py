#!/usr/bin/python3
"""A stand-in for the desktop's settings portal on a private session bus.

Usage: portal_double.py ADDRESS SCHEME
Answers Read("org.freedesktop.appearance", "color-scheme") with SCHEME; each
number read from stdin afterwards becomes the scheme and is announced with
SettingChanged. Prints "ready" once it owns the portal's name.
"""
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

NAME = 'org.freedesktop.portal.Desktop'
PATH = '/org/freedesktop/portal/desktop'
SETTINGS = 'org.freedesktop.portal.Settings'


class Settings(dbus.service.Object):
    def __init__(self, bus, scheme):
        super().__init__(bus, PATH)
        self.scheme = scheme

    @dbus.service.method(SETTINGS, in_signature='ss', out_signature='v')
    def Read(self, namespace, key):
        if (namespace, key) != ('org.freedesktop.appearance', 'color-scheme'):
            raise dbus.exceptions.DBusException('not found',
                                                name='org.freedesktop.portal.Error.NotFound')
        # The portal wraps the value in a second variant.
        return dbus.types.UInt32(self.scheme, variant_level=2)

    @dbus.service.signal(SETTINGS, signature='ssv')
    def SettingChanged(self, namespace, key, value):
        pass


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.bus.BusConnection(sys.argv[1])
    settings = Settings(bus, int(sys.argv[2]))
    name = dbus.service.BusName(NAME, bus)
    loop = GLib.MainLoop()

    def line(source, condition):
        text = sys.stdin.readline()
        if not text:
            loop.quit()
            return False
        settings.scheme = int(text)
        settings.SettingChanged('org.freedesktop.appearance', 'color-scheme',
                                dbus.types.UInt32(settings.scheme, variant_level=1))
        print('changed', flush=True)
        return True

    GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, line)
    print('ready', flush=True)
    loop.run()
    del name


if __name__ == '__main__':
    main()
