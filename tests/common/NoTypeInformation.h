#pragma once

class QObject;

// An object of a class built without type information, as the web engine's
// own objects are: the sanitizer cannot check a call made on it from code
// built with its checks, so only these two calls touch it.
QObject *MakeObjectWithoutTypeInformation();
// Its deleteLater(), as the web engine calls it on its own objects.
void FreeLaterWithoutTypeInformation(QObject *object);
