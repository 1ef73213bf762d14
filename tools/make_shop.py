#!/usr/bin/env python3
"""Writes the costume shop's scene and templates (content/Scenes/Shop.scene, content/Assets/Prefabs/Shop/):
the layout of the 640 x 1136 shop, the room behind it, the preview stage and the thumbnail studio.
The room and pedestals are taken from the new-costume showcase, so rerun this after changing it."""
import json,re,copy
import os
R=os.path.join(os.path.dirname(os.path.abspath(__file__)),'..','content')+'/'
def strip(t): return re.sub(r'^\s*//.*$', '', t, flags=re.M)
def rect(amin=None,amax=None,pos=None,size=None,pivot=None):
    r={}
    if amin is not None: r['anchorMin']=amin
    if amax is not None: r['anchorMax']=amax
    if pivot is not None: r['pivot']=pivot
    if pos is not None: r['anchoredPosition']=pos
    if size is not None: r['sizeDelta']=size
    return {'Rect':r}
FULL=dict(amin=[0,0],amax=[1,1],size=[0,0])
def ui(name,tr,comps=None,children=None,active=None,layer='UI'):
    o={'Name':name,'Layer':layer,'Transform':tr}
    if active is not None: o['Active']=active
    if comps: o['Components']=comps
    if children: o['Children']=children
    return o
def img(color,sprite='Assets/Textures/UI/Panel.png',ray=False,ppu=1.6,border=32):
    f={'color':color,'raycastTarget':ray}
    if sprite:
        f.update({'sprite':sprite,'type':'Sliced','border':[border]*4,'pixelsPerUnitMultiplier':ppu})
    return {'Type':'Image','Fields':f}
def text(t,size,color='#FFFFFF',align='MiddleCenter',key=None,outline='#1E3A5F',ray=False):
    c=[{'Type':'Text','Fields':{'text':t,'fontSize':size,'alignment':align,'color':color,'raycastTarget':ray}}]
    if outline: c.append({'Type':'Outline','Fields':{'effectColor':outline,'effectDistance':[2,-2]}})
    if key: c.append({'Type':'Frostline.App.Presenter.TextSetter','Fields':{'_VariableName':key}})
    return c
def label(t,size,color='#FFFFFF',key=None,outline='#1E3A5F'):
    # A styled label with the outline drawn by its material; it follows its button's enabled state.
    c=[{'Type':'Label','Fields':{'text':t,'fontSize':size,'alignment':'MiddleCenter','color':color,'raycastTarget':False,
                                 'material':'Latin Outline','outlineColor':outline,'outlineDistance':[2,-2]}},
       {'Type':'Frostline.Core.UI.ButtonChildLabel'}]
    if key: c.append({'Type':'Frostline.App.Presenter.TextSetter','Fields':{'_VariableName':key}})
    return c
def button(name,tr,color,face,children,extra=None):
    comps=[img(color,ray=True),{'Type':'Button','Fields':{'colors':{'pressedColor':[0.85,0.85,0.85,1],'disabledColor':[0.6,0.6,0.6,0.75]}}}]
    if extra: comps+=extra
    kids=[ui('Face',rect(**FULL) | {} ,[img(face,ppu=1.8)])]
    kids[0]['Transform']={'Rect':{'anchorMin':[0,0],'anchorMax':[1,1],'sizeDelta':[-10,-10],'anchoredPosition':[0,3]}}
    return ui(name,tr,comps,kids+children)
def setlayer(o,layer):
    o['Layer']=layer
    for c in o.get('Children',[]): setlayer(c,layer)

# ---- page icon, page, slot templates
icon={'Name':'PageIcon','Layer':'UI','Transform':rect(size=[26,26]),
      'Components':[img([1,1,1,0.45],'Assets/Textures/UI/Circle.png',border=0,ppu=1.0)],
      'Children':[ui('Highlight',rect(amin=[0.5,0.5],amax=[0.5,0.5],size=[26,26]),[img('#FFC83D','Assets/Textures/UI/Circle.png',border=0,ppu=1.0)],active=False)]}
page={'Name':'Page','Layer':'UI','Transform':rect(amin=[0,1],amax=[0,1],pivot=[0,1],size=[620,400]),
      'Components':[{'Type':'Frostline.App.Game.Shop.PageItem','Fields':{'_TemplatePageIcon':'Assets/Prefabs/Shop/PageIcon.prefab'}}]}
cell=[0,0]
def mark(name,comps,children=None):
    return ui(name,rect(**FULL),comps,children,active=False)
slot={'Name':'SkinThumbnail','Layer':'UI','Transform':rect(amin=[0.5,0.5],amax=[0.5,0.5],size=[180,180]),
  'Components':[img('#FFFFFF',ray=True,ppu=1.4),
                {'Type':'Button','Fields':{'colors':{'pressedColor':[0.85,0.85,0.85,1]}}},
                {'Type':'Frostline.App.Game.Shop.SkinThumbnail','Fields':{
                  '_BtnThumbnail':{'Ref':'SkinThumbnail'},
                  '_Thumbnail':[{'Ref':'SkinThumbnail/Picture'}],
                  '_TransEquip':{'Ref':'SkinThumbnail/Equip'},
                  '_TransUnlock':{'Ref':'SkinThumbnail/Unlock'},
                  '_TransLockBonus':{'Ref':'SkinThumbnail/LockBonus'},
                  '_TransLockMoney':{'Ref':'SkinThumbnail/LockMoney'}}}],
  'Children':[
    ui('Back',rect(amin=[0,0],amax=[1,1],size=[-12,-12]),[img('#DDEFFF',ppu=1.6)]),
    ui('Picture',rect(amin=[0,0],amax=[1,1],size=[-16,-16]),[{'Type':'RawImage','Enabled':False,'Fields':{'raycastTarget':False}}]),
    mark('Unlock',[], [ui('Shine',rect(amin=[0,1],amax=[1,1],pivot=[0.5,1],pos=[0,-8],size=[-30,6]),[img([1,1,1,0.6],'Assets/Textures/UI/Pill.png',border=31,ppu=6)])]),
    mark('LockBonus',[img([0.10,0.16,0.35,0.62],ppu=1.4)],[
       ui('Gem',rect(amin=[0.5,0.5],amax=[0.5,0.5],pos=[0,18],size=[90,80]),text('◆',72,'#7FE7FF',outline='#1B3F7A')),
       ui('Label',rect(amin=[0.5,0],amax=[0.5,0],pivot=[0.5,0],pos=[0,14],size=[170,40]),text('BONUS',28,'#FFFFFF',key='Shop_LockBonus'))]),
    mark('LockMoney',[img([0.18,0.12,0.04,0.55],ppu=1.4)],[
       ui('Coin',rect(amin=[0.5,0.5],amax=[0.5,0.5],pos=[0,18],size=[64,64]),[img('#FFC83D','Assets/Textures/UI/Circle.png',border=0,ppu=1.0)],[
           ui('Mark',rect(**FULL),text('$',40,'#B0700A',outline=None))]),
       ui('Label',rect(amin=[0.5,0],amax=[0.5,0],pivot=[0.5,0],pos=[0,14],size=[170,40]),text('SHOP',28,'#FFFFFF',key='Shop_LockMoney'))]),
    mark('Equip',[img([1,0.78,0.24,1],ppu=1.0,border=32)],[
       ui('Hole',rect(amin=[0,0],amax=[1,1],size=[-14,-14]),[img([1,1,1,0],ppu=1.0)]),
       ui('Ribbon',rect(amin=[0.5,0],amax=[0.5,0],pivot=[0.5,0],pos=[0,6],size=[150,40]),[img('#FF8A3D','Assets/Textures/UI/Pill.png',border=31,ppu=1.6)],[
          ui('Label',rect(**FULL),text('WEARING',24,'#FFFFFF',key='Shop_Wearing',outline='#9A3A00'))])]),
  ]}
# Equip frame: a ring drawn as border only is hard; use four bars instead.
eq=slot['Children'][-1]
eq['Components']=[]
bars=[('Top',[0,1],[1,1],[0.5,1],[0,8]),('Bottom',[0,0],[1,0],[0.5,0],[0,8]),('Left',[0,0],[0,1],[0,0.5],[8,0]),('Right',[1,0],[1,1],[1,0.5],[8,0])]
eq['Children']=[ui(n,rect(amin=a,amax=b,pivot=p,size=s),[img('#FFB830',None)]) for n,a,b,p,s in bars]+[eq['Children'][1]]

def write(path,obj,comment):
    with open(R+path,'w') as f:
        f.write('// '+comment+' Written by tools/make_shop.py.\n'); f.write(json.dumps(obj,indent=1,ensure_ascii=False)); f.write('\n')
write('Assets/Prefabs/Shop/PageIcon.prefab',icon,'One dot of the shop pager: its first child lights up while its page is selected.')
write('Assets/Prefabs/Shop/Page.prefab',page,'One page of the shop pager; the shop puts up to six costume slots on it in a 3 x 2 grid.')
write('Assets/Prefabs/Shop/SkinThumbnail.prefab',slot,'One costume slot of a shop page: the rendered picture and the worn / owned / bonus / coin marks.')

# ---- the scene
showcase=json.loads(strip(open(R+'Assets/Prefabs/Game/NewCostumeScene.prefab').read()))
sset=showcase['Children'][1]
room=copy.deepcopy(sset); room['Name']='Room'
room['Children']=[c for c in room['Children'] if c['Name'] in ('Backdrop','Halo','Floor','Arch','Bulbs','Snowflakes')]
for c in room['Children']:
    if c['Name']=='Arch': c['Transform']={'Position':[0,0.3,3.0],'Rotation':[90,0,0]}
    if c['Name']=='Bulbs':
        for b in c['Children']:
            p=b['Transform']['Position']; b['Transform']['Position']=[p[0],p[1],p[2]+1.5]
setlayer(room,'Shop')
preview_set=[]
for c in sset['Children']:
    if c['Name'] in ('Step','Pedestal','Trim','TrimLow'):
        d=copy.deepcopy(c); setlayer(d,'Preview'); preview_set.append(d)
studio_set=[]
for c in sset['Children']:
    if c['Name'] in ('Pedestal','Trim'):
        d=copy.deepcopy(c); setlayer(d,'Preview'); studio_set.append(d)

def cam(name,pos,rot,fov,mask,bg,enabled=True,depth=0):
    c={'Type':'Camera','Fields':{'fieldOfView':fov,'nearClipPlane':0.3,'farClipPlane':60,'clearFlags':'SolidColor','backgroundColor':bg,'cullingMask':mask,'depth':depth}}
    if not enabled: c['Enabled']=False
    return {'Name':name,'Transform':{'Position':pos,'Rotation':rot},'Components':[c]}

# The room is set for the portrait layout: a wide window sees it only in the canvases' centre column.
shop_camera=cam('ShopCamera',[0,1.7,-5.5],[4,0,0],50,['Shop','UI'],'#8EC5F0')
shop_camera['Components'].append({'Type':'Frostline.Utility.Adjuster.ColumnViewport'})

canvas_children=[]
slide=ui('SlideRoot',rect(**FULL)); slide['Children']=[]
K=slide['Children']
# header
K.append(ui('Header',rect(amin=[0,1],amax=[1,1],pivot=[0.5,1],size=[0,112]),[img([0.12,0.23,0.40,0.78],None)],[
   # faint candy stripes drifting along the bar, tiled at their natural size
   ui('Pattern',rect(**FULL),[{'Type':'RawImage','Fields':{'texture':'Assets/Textures/Props/CandyStripe.png','color':[1,1,1,0.14],'raycastTarget':False}},
      {'Type':'Frostline.Utility.ScrollUVCanvas','Fields':{'_Speed':[0.25,0]}}]),
   ui('Stripe',rect(amin=[0,0],amax=[1,0],pivot=[0.5,0],size=[0,6]),[img('#FFC83D',None)]),
   ui('Title',rect(amin=[0.5,0.5],amax=[0.5,0.5],pos=[-35,0],size=[230,90]),text('SHOP',36,'#FFFFFF',key='Shop_Title')),
   ui('Wallet',rect(amin=[1,1],amax=[1,1],pivot=[1,1],pos=[-20,-20],size=[220,56]),[img([0,0,0,0.35],'Assets/Textures/UI/Pill.png',border=31,ppu=1.1)],[
      ui('Icon',rect(amin=[0,0.5],amax=[0,0.5],pos=[30,0],size=[44,44]),[img('#FFC83D','Assets/Textures/UI/Circle.png',border=0,ppu=1.0)]),
      ui('Text',rect(amin=[0,0],amax=[1,1],pos=[25,0],size=[-70,0]),text('0',36,'#FFFFFF',align='MiddleRight',outline=None))])]))
K.append(button('ReturnButton',rect(amin=[0,1],amax=[0,1],pos=[95,-56],size=[150,72]),'#4FA3E0','#7CC4F5',
   [ui('Label',rect(**FULL),text('BACK',34,'#FFFFFF',key='Shop_Back',outline='#1E4F80'))],[{'Type':'Frostline.Core.UI.UIOperator'}]))
# preview
K.append(ui('PreviewFrame',rect(amin=[0.5,1],amax=[0.5,1],pos=[0,-267],size=[300,300]),[img('#FFFFFF',ppu=1.2)],[
   ui('PreviewImage',rect(amin=[0,0],amax=[1,1],size=[-16,-16]),[{'Type':'RawImage','Fields':{'raycastTarget':False}}])]))
# categories
tabs=[]
for i,(key,word,x) in enumerate([('Shop_Category0','CLASSICS',-150),('Shop_Category1','SPECIALS',150)]):
    tabs.append(ui('Category%d'%i,rect(amin=[0.5,1],amax=[0.5,1],pos=[x,-452],size=[280,62]),
       [img([1,1,1,0.55],'Assets/Textures/UI/Pill.png',ray=True,border=31,ppu=1.2),{'Type':'Button','Fields':{'colors':{'pressedColor':[0.85,0.85,0.85,1]}}}],
       [ui('Highlight',rect(**FULL),[img('#FF8A3D','Assets/Textures/UI/Pill.png',border=31,ppu=1.2)],active=False),
        ui('Label',rect(**FULL),text(word,30,'#FFFFFF',key=key,outline='#1E3A5F'))]))
K+=tabs
# pager
K.append(ui('Pager',rect(amin=[0.5,1],amax=[0.5,1],pos=[0,-692],size=[620,400]),
   [img([1,1,1,0.01],None,ray=True),{'Type':'RectMask2D'},
    {'Type':'Frostline.App.Game.Shop.ScrollRectEx','Fields':{'content':{'Ref':'Shop/ShopCanvas/SlideRoot/Pager/Content'},'horizontal':False,'vertical':False,'movementType':'Elastic','inertia':True,'decelerationRate':0.135}}],
   [ui('Content',rect(amin=[0,0],amax=[0,1],pivot=[0,0.5],size=[620,0]),[{'Type':'HorizontalLayoutGroup','Fields':{'spacing':20}}])]))
K.append(ui('PageIcons',rect(amin=[0.5,1],amax=[0.5,1],pos=[0,-910],size=[200,30]),[{'Type':'HorizontalLayoutGroup','Fields':{'spacing':14,'childAlignment':'MiddleCenter'}}]))
# buy and video: above the banner strip (58 high) at the bottom; each caption rides on its button, so
# it goes when the button does (nothing left to buy, or to win by a video)
K.append(button('BuyButton',rect(amin=[0.5,0],amax=[0.5,0],pos=[-150,126],size=[280,84]),'#FFB830','#FFD05A',
   [ui('Price',rect(amin=[0,0],amax=[1,1],pos=[24,0],size=[-60,0]),label('500',44,outline='#A05A00')),
    ui('Coin',rect(amin=[0,0.5],amax=[0,0.5],pos=[52,0],size=[50,50]),[img('#FFF1B0','Assets/Textures/UI/Circle.png',border=0,ppu=1.0),{'Type':'Frostline.Core.UI.ButtonChildImage'}]),
    ui('BuyCaption',rect(pos=[0,62],size=[290,34]),text('NEXT COSTUME',24,'#FFFFFF',key='Shop_BuyCaption'))],
   [{'Type':'Frostline.Core.UI.UIOperator'}]))
K.append(ui('NeedMore',rect(amin=[0.5,0],amax=[0.5,0],pos=[-150,72],size=[300,30]),text('Not enough coins.',22,'#FFE3E3',key='Shop_NoMoney',outline='#7A1E1E'),active=False))
K.append(button('VideoButton',rect(amin=[0.5,0],amax=[0.5,0],pos=[150,126],size=[280,84]),'#3DBE7A','#62D99A',
   [ui('Icon',rect(amin=[0,0.5],amax=[0,0.5],pos=[50,0],size=[50,50]),[img('#FFFFFF','Assets/Textures/UI/Circle.png',border=0,ppu=1.0),{'Type':'Frostline.Core.UI.ButtonChildImage'}],[
        ui('Play',rect(amin=[0.5,0.5],amax=[0.5,0.5],pos=[3,0],size=[34,34]),text('▶',28,'#3DBE7A',outline=None))]),
    ui('Label',rect(amin=[0,0],amax=[1,1],pos=[26,0],size=[-60,0]),label('FREE',40,key='Shop_Video',outline='#1E6B43')),
    ui('VideoCaption',rect(pos=[0,62],size=[290,34]),text('WATCH A VIDEO',24,'#FFFFFF',key='Shop_VideoCaption'))],
   [{'Type':'Frostline.Core.UI.UIOperator'}]))

shopcanvas={'Name':'ShopCanvas','Layer':'UI','Transform':{'Rect':{}},
  'Components':[{'Type':'Canvas','Fields':{'sortingOrder':30}},
                {'Type':'Frostline.Utility.Adjuster.CanvasAspectSetter'},
                {'Type':'CanvasScaler','Fields':{'uiScaleMode':'ScaleWithScreenSize','referenceResolution':[640,1136],'screenMatchMode':'Letterbox','matchWidthOrHeight':0}}],
  'Children':[
     # A wide window beside the centre column: the stage below stops drawing once the shop is up, so
     # nothing else paints there and the sides kept a stale frame of the stage. Opaque panels in the
     # screens' dim colour fill them, outside the column only, and take the taps there.
     ui('SideLeft',rect(amin=[0,0],amax=[0,1],pivot=[1,0.5],size=[4000,4000]),[img([0.06,0.12,0.22,1],None,ray=True)]),
     ui('SideRight',rect(amin=[1,0],amax=[1,1],pivot=[0,0.5],size=[4000,4000]),[img([0.06,0.12,0.22,1],None,ray=True)]),
     slide]}
P='Shop/ShopCanvas/SlideRoot/'
scene={'Objects':[{
  'Name':'Shop','Transform':{'Position':[0,-500,0]},
  'Components':[{'Type':'Frostline.App.Scene.Shop','Fields':{
     '_DataSkin':'DataSkin','_DataGame':'DataGame','_DataSystem':'DataSystem',
     '_BtnReturn':{'Ref':P+'ReturnButton'},
     '_TemplatePage':'Assets/Prefabs/Shop/Page.prefab','_TemplateSkinThumbnail':'Assets/Prefabs/Shop/SkinThumbnail.prefab',
     '_PageRoot':{'Ref':P+'Pager/Content'},
     '_SkinThumbnailCreator':{'Ref':'Shop/ThumbnailStudio'},
     '_PreviewCamera':{'Ref':'Shop/PreviewStage/PreviewCamera'},
     '_PreviewImage':{'Ref':P+'PreviewFrame/PreviewImage'},
     '_BtnBuy':{'Ref':P+'BuyButton'},'_BtnRandom':{'Ref':P+'VideoButton'},
     '_CategoryPages':[{'Ref':P+'Category0/Highlight'},{'Ref':P+'Category1/Highlight'}],
     '_CategoryBtns':[[{'Ref':P+'Category0'}],[{'Ref':P+'Category1'}]],
     '_TextCoin':{'Ref':P+'Header/Wallet/Text'},'_NeedMore':{'Ref':P+'NeedMore'},'_SlideRoot':{'Ref':P[:-1]},
     '_PageIconRoot':{'Ref':P+'PageIcons'},'_GridColumns':3,'_GridCell':[205,200]}}],
  'Children':[
     shop_camera,
     room,
     {'Name':'PreviewStage','Transform':{'Position':[40,0,0]},'Children':[
        cam('PreviewCamera',[0,1.4,-4.6],[4,0,0],34,['Preview'],'#CFE8FF'),
        {'Name':'Preview','Layer':'Preview','Transform':{'Position':[0,0.36,0],'Rotation':[0,200,0]},'Components':[{'Type':'Frostline.App.Game.Shop.Preview','Fields':{'_DataSkin':'DataSkin'}}]}]+preview_set},
     {'Name':'ThumbnailStudio','Transform':{'Position':[-40,0,0]},
      'Components':[{'Type':'Frostline.App.Game.Shop.SkinThumbnailCreator','Fields':{'_SkinRoot':[{'Ref':'Shop/ThumbnailStudio/CostumeStage/Anchor'}]}}],
      'Children':[cam('StudioCamera',[0,1.35,-4.3],[4,0,0],33,['Preview'],'#DDEFFF',enabled=False),
                  {'Name':'CostumeStage','Active':False,'Children':[{'Name':'Anchor','Transform':{'Position':[0,0.36,0],'Rotation':[0,200,0]}}]+studio_set}]},
     {'Name':'EventSystem','Components':[{'Type':'Frostline.Core.SceneInput'}]},
     shopcanvas]}]}
write('Scenes/Shop.scene',scene,'The costume shop, loaded on top of the stage scene by the shop popup and unloaded on return.')
